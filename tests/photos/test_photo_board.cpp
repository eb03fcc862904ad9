#include "game/ShownName.h"
#include "photos/FaceCrop.h"
#include "photos/FaceFinder.h"
#include "photos/PhotoFaces.h"
#include "photos/PhotoName.h"
#include "photos/PhotoPicture.h"
#include "photos/QueuedPhotoDecoder.h"
#include "ui/Twips.h"

#include "support/BoardFixture.h"
#include "support/RecordingSpeech.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QElapsedTimer>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <memory>
#include <set>

namespace {

struct Sitter
{
    const char *file;
    QColor colour;
};

// Eight people of a class, each a photo of one colour; one long name and one with "&".
const Sitter sitters[] = {
    {"Emma.png", QColor(220, 40, 40)},        {"Opa Jan (2).png", QColor(40, 200, 40)},
    {"Noor.jpg", QColor(40, 40, 220)},        {"Daan_3.png", QColor(230, 200, 30)},
    {"Fleur.png", QColor(200, 40, 200)},      {"Sophie [Sofie].png", QColor(30, 200, 200)},
    {"Juffrouw Annemarie Jansen.png", QColor(120, 60, 10)}, {"Jan & Piet.png", QColor(250, 250, 250)},
};

QColor colourOf(const QString &name)
{
    for (const Sitter &sitter : sitters)
        if (PhotoName::fromFileName(QString::fromUtf8(sitter.file)) == name)
            return sitter.colour;
    return {};
}

bool showsColour(const QLabel *label, const QColor &colour)
{
    const QImage image = label->pixmap().toImage();
    if (image.isNull())
        return false;
    const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
    return std::abs(centre.red() - colour.red()) < 40 && std::abs(centre.green() - colour.green()) < 40
        && std::abs(centre.blue() - colour.blue()) < 40;
}

// A board window playing with a folder of photos, over the shipped pictures and sounds, with its
// scores and settings in a folder of its own.
struct PhotoBoard : BoardWindowFixture<RecordingSpeech>
{
    // `addFiles` puts more files in the photo folder before it is read.
    // `photos` decodes them instead of the fixture's decoder, which answers at once.
    explicit PhotoBoard(BoardConfig config, const std::function<void(const QDir &)> &addFiles = {},
                        PhotoDecoder *photos = nullptr)
    {
        const QString shipped = QStringLiteral(SMOELTJES_RUNTIME_DIR);
        QFile::link(shipped + QStringLiteral("/Beeld"), dir.filePath(QStringLiteral("Beeld")));
        QFile::link(shipped + QStringLiteral("/Geluid"), dir.filePath(QStringLiteral("Geluid")));
        QDir().mkpath(dir.filePath(QStringLiteral("Foto's")));
        for (const Sitter &sitter : sitters) {
            QImage photo(90, 120, QImage::Format_RGB32);
            photo.fill(sitter.colour);
            photo.save(QDir(dir.filePath(QStringLiteral("Foto's"))).filePath(QString::fromUtf8(sitter.file)));
        }
        if (addFiles)
            addFiles(QDir(dir.filePath(QStringLiteral("Foto's"))));
        faces = std::make_unique<PhotoFaces>(PhotoSet::scan(dir.filePath(QStringLiteral("Foto's")), PhotoPicture::problem));
        session.spelerNaam = QStringLiteral("Anna");
        Opening how;
        how.faces = faces.get();
        how.photos = photos;
        open(config, how);
    }
    ~PhotoBoard() { closeWindow(); }

    std::unique_ptr<PhotoFaces> faces;
};

QLabel *faceLabel(const PhotoBoard &f, int place)
{
    return f.child<QLabel>(QStringLiteral("imgSmileyB%1").arg(place));
}

// A decoding that waits on the worker until the test lets it go.
struct Gate
{
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;

    QImage decodeWhenOpen(const QString &path, QSize size)
    {
        std::unique_lock lock(mutex);
        opened.wait(lock, [this] { return open; });
        return PhotoPicture::load(path, size);
    }
    void letGo()
    {
        {
            const std::lock_guard lock(mutex);
            open = true;
        }
        opened.notify_all();
    }
};

// The share of a shown picture's height that the head found in it fills, or why it is not framed:
// the whole head inside the picture, at about half its height.
QString framing(const QImage &shown)
{
    const std::optional<QRect> head = FaceFinder::findHead(shown);
    if (!head)
        return QStringLiteral("no head");
    const QRect room = QRect(QPoint(), shown.size()).adjusted(-shown.width() / 20, -shown.height() / 20,
                                                              shown.width() / 20, shown.height() / 20);
    if (!room.contains(*head))
        return QStringLiteral("head cut off");
    const double share = double(head->height()) / shown.height();
    return share >= 0.35 && share <= 0.65 ? QStringLiteral("framed") : QStringLiteral("head fills %1").arg(share);
}

// How far two pictures of one size lie apart, on average over their pixels and channels (0-255).
double meanDifference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * x.width() * x.height());
}

} // namespace

class TestPhotoBoard : public QObject
{
    Q_OBJECT

private slots:
    void turnsOnAPhotoSetKeepEachPhotosName_data()
    {
        QTest::addColumn<bool>("sixFaces");
        QTest::newRow("four faces") << false;
        QTest::newRow("six faces") << true;
    }

    void turnsOnAPhotoSetKeepEachPhotosName()
    {
        QFETCH(bool, sixFaces);
        PhotoBoard f(sixFaces ? BoardConfig::sixFaces() : BoardConfig::fourFaces());
        QCOMPARE(f.faces->faceCount(), 8);
        const int places = f.model().config().faceCount;
        f.child<QAbstractButton>("cmdStarten")->click();

        std::set<int> seen;
        for (int turn = 0; turn < 6; ++turn) {
            // The draw runs over all eight photos, each once a turn; no name table is drawn.
            std::vector<int> drawn = f.model().drawnNumbers();
            std::sort(drawn.begin(), drawn.end());
            QCOMPARE(drawn, std::vector<int>({0, 1, 2, 3, 4, 5, 6, 7}));
            QCOMPARE(f.model().tabelNummer(), 0);

            QStringList shownNames;
            for (int i = 0; i < places; ++i) {
                const BoardModel::Place &place = f.model().place(i);
                seen.insert(place.faceNumber);
                const QString name = f.faces->set().photos()[std::size_t(place.faceNumber)].name;
                QCOMPARE(place.name, name);
                shownNames << name;
                auto *label = f.child<QLabel>(QStringLiteral("lblNaam%1").arg(i));
                QCOMPARE(label->textFormat(), Qt::PlainText);
                QVERIFY(label->text() == shownName(name) || label->text().endsWith(QChar(0x2026)));
                QVERIFY2(showsColour(f.child<QLabel>(QStringLiteral("imgSmileyB%1").arg(i)), colourOf(name)),
                         qPrintable(name));
            }

            fire(f.timer("tmrTijd"));
            const QString solution = f.model().solution();
            QVERIFY(shownNames.contains(solution));
            QVERIFY(showsColour(f.child<QLabel>("imgSmiley"), colourOf(solution)));
            QString wrong;
            for (int i = 0; i < BoardModel::optionCount; ++i) {
                const QString option = f.model().optionCaption(i);
                QVERIFY(shownNames.contains(option));
                if (option != solution)
                    wrong = option;
                // A button would take "&" for a shortcut mark.
                const QString text = f.child<QRadioButton>(QStringLiteral("optNaam%1").arg(i))->text();
                QCOMPARE(text.contains(QStringLiteral("&&")), option.contains(QLatin1Char('&')));
            }

            // Right on even turns, wrong on odd ones: the answer check as on the drawn faces.
            const int before = f.model().punten();
            const QString answer = turn % 2 == 0 ? solution : wrong;
            for (int i = 0; i < BoardModel::optionCount; ++i)
                if (f.model().optionCaption(i) == answer)
                    f.child<QRadioButton>(QStringLiteral("optNaam%1").arg(i))->setChecked(true);
            f.child<QAbstractButton>("cmdControleer")->click();
            QCOMPARE(f.model().punten(), before + (turn % 2 == 0 ? 1 : 0));
            QCOMPARE(f.verdictTitle(), turn % 2 == 0 ? QStringLiteral("KLAAR !") : QStringLiteral("OEPS !"));
            QVERIFY(f.child<QLabel>("lblVerdictText")->text().contains(shownName(solution)));
            QCOMPARE(f.child<QLabel>("lblVerdictName")->text(), shownName(solution));
            QVERIFY(showsColour(f.child<QLabel>("imgSmiley"), colourOf(solution)));
            QVERIFY(f.dialogs.shown.isEmpty());
            QCOMPARE(f.model().topTien()[0].bord, sixFaces ? 2 : 1);
            f.nextTurn();
        }
        QCOMPARE(int(seen.size()), 8);
    }

    void longNamesFitUnderTheirFace()
    {
        PhotoBoard f(BoardConfig::fourFaces());
        f.child<QAbstractButton>("cmdStarten")->click();
        for (int turn = 0; turn < 8; ++turn) {
            f.showFaces();
            f.hearEveryName();
            for (int i = 0; i < 4; ++i) {
                if (f.model().place(i).name != QLatin1String("Juffrouw Annemarie Jansen"))
                    continue;
                auto *label = f.child<QLabel>(QStringLiteral("lblNaam%1").arg(i));
                // Spoken whole: the shortening is only for the screen.
                QVERIFY(f.speech.prepared.contains(QStringLiteral("Juffrouw Annemarie Jansen")));
                QVERIFY(f.speech.said().contains(QStringLiteral("Juffrouw Annemarie Jansen")));
                // Shortened at the window's scale, also after the window has been made smaller:
                // the smallest type and the room under a face both follow the factor.
                for (const QSize size : {f.window->size(), QSize(1000, 700)}) {
                    f.window->resize(size);
                    QCoreApplication::processEvents();
                    const qreal factor = Scale::of(f.window);
                    QVERIFY(label->text().startsWith(QStringLiteral("Juf")));
                    QVERIFY(label->text().endsWith(QChar(0x2026)));
                    QCOMPARE(label->font().pointSizeF(), 11 * factor);
                    QVERIFY(label->width() <= qRound(144 * factor) + 1);
                }
                return;
            }
            fire(f.timer("tmrTijd"));
            f.child<QAbstractButton>("cmdControleer")->click();
            f.nextTurn();
        }
        QFAIL("the long name never came up");
    }

    // "Sophie [Sofie].png": the board shows "Sophie" and the voice says "Sofie", also in the
    // answer; the message on screen names her as shown.
    void aPronunciationInTheFileNameIsSaidNotShown()
    {
        PhotoBoard f(BoardConfig::sixFaces());
        QVERIFY(f.speech.prepared.contains(QStringLiteral("Sofie")));
        f.child<QAbstractButton>("cmdStarten")->click();
        for (int turn = 0; turn < 12; ++turn) {
            f.memorise();
            if (f.model().solution() != QLatin1String("Sophie")) {
                f.child<QAbstractButton>("cmdControleer")->click();
                f.nextTurn();
                continue;
            }
            for (int i = 0; i < BoardModel::optionCount; ++i)
                if (f.model().optionCaption(i) != QLatin1String("Sophie"))
                    f.child<QRadioButton>(QStringLiteral("optNaam%1").arg(i))->setChecked(true);
            f.child<QAbstractButton>("cmdControleer")->click();
            const QStringList said = f.speech.said();
            QVERIFY(said.contains(QStringLiteral("Sofie")));
            QVERIFY(!said.contains(QStringLiteral("Sophie")));
            QVERIFY(said.contains(QStringLiteral("Jammer, het was Sofie.")));
            QVERIFY(f.child<QLabel>("lblVerdictText")->text().contains(QStringLiteral("Het was Sophie !")));
            QCOMPARE(f.child<QLabel>("lblVerdictName")->text(), QStringLiteral("Sophie"));
            return;
        }
        QFAIL("Sophie was never asked");
    }

    // The faces of a turn on photos wait for each other: nothing of the turn shows, is said or is
    // timed until the decoder has them all; then they show together and the turn starts once painted.
    void aTurnsPhotosShowTogetherAndOnlyThenDoesItsTimeStart()
    {
        PhotoBoard f(BoardConfig::sixFaces());
        f.photoDecoder.holding = true;
        f.child<QAbstractButton>("cmdStarten")->click();

        QVERIFY(f.photoDecoder.waiting());
        QCOMPARE(int(f.photoDecoder.asked.size()), 6 + 1);  // the places and the question's face
        for (int i = 0; i < 6; ++i)
            QCOMPARE(f.photoDecoder.asked[std::size_t(i)].name, f.model().place(i).name);
        QVERIFY2(f.photoDecoder.asked.back().name.isEmpty(), "a placeholder in the question would name the answer");
        QVERIFY(f.model().awaitingPictures());
        for (int i = 0; i < 6; ++i) {
            QVERIFY(faceLabel(f, i)->isHidden());
            QVERIFY(f.child<QLabel>(QStringLiteral("lblNaam%1").arg(i))->isHidden());
        }
        for (const char *timer : {"tmrGezichten", "tmrTijd", "tmrNamen"})
            QVERIFY2(!f.timer(timer)->isActive(), timer);
        f.model().facesShown();  // a paint of the turn before does not count
        QVERIFY(!f.timer("tmrTijd")->isActive());
        QVERIFY(f.speech.said().isEmpty());

        f.photoDecoder.answer();
        QVERIFY(!f.model().awaitingPictures());
        for (int i = 0; i < 6; ++i) {
            QVERIFY(faceLabel(f, i)->isVisible());
            QVERIFY(showsColour(faceLabel(f, i), colourOf(f.model().place(i).name)));
        }
        QVERIFY(f.timer("tmrGezichten")->isActive());
        QVERIFY(f.speech.said().isEmpty());
        f.showFaces();
        QVERIFY(f.timer("tmrTijd")->isActive());
        QCOMPARE(f.speech.said().size(), 1);

        // The question shows the asked face from what the turn decoded, without a decoding of its own.
        f.hearEveryName();
        fire(f.timer("tmrTijd"));
        QVERIFY(f.model().questionPanelVisible());
        QVERIFY(showsColour(f.child<QLabel>("imgSmiley"), colourOf(f.model().solution())));
        QCOMPARE(f.photoDecoder.turnsAsked, 1);
    }

    // Through the game's own decoder, on its worker: a photo that comes late is waited for; one that
    // does not come within the turn's budget stands as a placeholder bearing its name, and the
    // turn goes on.
    void aTurnWaitsForLatePhotosUntilItsBudgetIsSpent_data()
    {
        QTest::addColumn<bool>("inTime");
        QTest::newRow("decoded late, within the budget") << true;
        QTest::newRow("never decoded") << false;
    }
    void aTurnWaitsForLatePhotosUntilItsBudgetIsSpent()
    {
        QFETCH(bool, inTime);
        Gate gate;
        QueuedPhotoDecoder decoder([&gate](const QString &path, QSize size) { return gate.decodeWhenOpen(path, size); });
        {
            PhotoBoard f(BoardConfig::fourFaces(), {}, &decoder);
            f.child<QAbstractButton>("cmdStarten")->click();
            QCoreApplication::sendPostedEvents();
            QVERIFY(f.model().awaitingPictures());
            QVERIFY(decoder.turn().budgetTimer().isActive());
            QCOMPARE(decoder.turn().budgetTimer().interval(), 2000);
            QVERIFY(!f.timer("tmrGezichten")->isActive());

            if (inTime) {
                gate.letGo();
                decoder.queue().waitUntilIdle();
                QCoreApplication::sendPostedEvents();
            } else {
                fire(&decoder.turn().budgetTimer());
            }
            QVERIFY(!f.model().awaitingPictures());
            QCOMPARE(decoder.turn().placeholderCount(), inTime ? 0 : 5);
            for (int i = 0; i < 4; ++i) {
                const QString name = f.model().place(i).name;
                QVERIFY(faceLabel(f, i)->isVisible());
                QVERIFY(!faceLabel(f, i)->pixmap().isNull());
                QCOMPARE(showsColour(faceLabel(f, i), colourOf(name)), inTime);
                QVERIFY(f.child<QLabel>(QStringLiteral("lblNaam%1").arg(i))->isVisible());
            }
            QVERIFY(f.timer("tmrGezichten")->isActive());
            f.showFaces();
            QVERIFY(f.timer("tmrTijd")->isActive());
            QVERIFY(!f.speech.said().isEmpty());
        }
        gate.letGo();  // the worker ends with the decoder
    }

    // Made-up family photos of people near and far, to a side, and a garden without anyone, decoded
    // by the game's own decoder on its worker: each place, and the question, shows the head at about
    // half its height; the garden keeps the plain cut.
    void eachShownPhotoIsCutAroundTheHead()
    {
        const QStringList samples = {QStringLiteral("Papa.jpg"), QStringLiteral("Fleur (2).jpg"), QStringLiteral("Mama.jpg"),
                                     QStringLiteral("Bram.jpg"), QStringLiteral("Onze tuin.jpg")};
        QTemporaryDir drawn;
        QProcess generator;
        generator.start(QStringLiteral("/usr/bin/python3"),
                        QStringList{QStringLiteral(SMOELTJES_TOOLS_DIR "/make_sample_photos.py"), drawn.path(),
                                    QStringLiteral("--only")} + samples);
        QVERIFY(generator.waitForFinished(120'000));
        QCOMPARE(generator.exitCode(), 0);

        QueuedPhotoDecoder decoder;
        PhotoBoard f(BoardConfig::fourFaces(), [&](QDir folder) {
            for (const QString &file : folder.entryList(QDir::Files))
                QVERIFY(folder.remove(file));
            for (const QString &file : samples)
                QVERIFY(QFile::copy(QDir(drawn.path()).filePath(file), folder.filePath(file)));
        }, &decoder);
        QCOMPARE(f.faces->faceCount(), 5);
        const auto arrived = [&] {
            for (int wait = 0; wait < 10 && f.model().awaitingPictures(); ++wait) {
                decoder.queue().waitUntilIdle();
                QCoreApplication::sendPostedEvents();
            }
            return !f.model().awaitingPictures() && decoder.turn().placeholderCount() == 0;
        };
        const auto check = [&](const QLabel *label, const QString &name) {
            const QImage shown = label->pixmap().toImage();
            if (name != QLatin1String("Onze tuin"))
                return framing(shown) == QLatin1String("framed") ? QString() : name + QStringLiteral(": ") + framing(shown);
            QImageReader reader(QDir(drawn.path()).filePath(QStringLiteral("Onze tuin.jpg")));
            const QImage photo = reader.read();
            const QImage plain = photo.copy(FaceCrop::cropRect(photo.size(), std::nullopt, shown.size()))
                                     .scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            return meanDifference(shown, plain) < 6 ? QString() : QStringLiteral("the garden is not cut plainly");
        };

        f.child<QAbstractButton>("cmdStarten")->click();
        std::set<QString> seen;
        for (int turn = 0; turn < 3; ++turn) {
            QVERIFY(arrived());
            for (int i = 0; i < 4; ++i) {
                const QString name = f.model().place(i).name;
                seen.insert(name);
                const QString fault = check(faceLabel(f, i), name);
                QVERIFY2(fault.isEmpty(), qPrintable(fault));
            }
            fire(f.timer("tmrTijd"));
            const QString fault = check(f.child<QLabel>("imgSmiley"), f.model().solution());
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            f.child<QAbstractButton>("cmdControleer")->click();
            f.nextTurn();
        }
        QCOMPARE(int(seen.size()), 5);
    }

    // The folder of every file that once froze or blew up the game, beside the good photos: the
    // board plays the good ones, and each turn shows its faces well within the turn's budget.
    void aFolderOfReproducersPlaysItsGoodPhotosInTime()
    {
        PhotoBoard f(BoardConfig::sixFaces(), [](const QDir &folder) {
            const QDir reproducers(QStringLiteral(SMOELTJES_REPRODUCERS_DIR));
            for (const QString &file : reproducers.entryList(QDir::Files))
                QVERIFY(QFile::copy(reproducers.filePath(file), folder.filePath(file)));
            QCOMPARE(::mkfifo(QFile::encodeName(folder.filePath(QStringLiteral(".wacht"))).constData(), 0644), 0);
            QVERIFY(QFile::link(folder.filePath(QStringLiteral(".wacht")), folder.filePath(QStringLiteral("Cor.jpg"))));
        });
        // The chunk after the pixels is no reason to leave a picture out.
        QCOMPARE(f.faces->faceCount(), 9);
        QCOMPARE(f.faces->set().skipped().size(), std::size_t(5));
        f.child<QAbstractButton>("cmdStarten")->click();
        for (int turn = 0; turn < 6; ++turn) {
            fire(f.timer("tmrTijd"));
            QElapsedTimer clock;
            clock.start();
            f.child<QAbstractButton>("cmdControleer")->click();  // judged
            f.nextTurn();  // and the next turn's faces drawn
            f.window->repaint();
            QVERIFY2(clock.elapsed() < 2000, qPrintable(QStringLiteral("turn %1: %2 ms").arg(turn).arg(clock.elapsed())));
            for (int i = 0; i < 6; ++i)
                QVERIFY(!f.child<QLabel>(QStringLiteral("imgSmileyB%1").arg(i))->pixmap().isNull());
        }
    }
};

QTEST_MAIN(TestPhotoBoard)
#include "test_photo_board.moc"
