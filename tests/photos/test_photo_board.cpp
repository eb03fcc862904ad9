#include "game/ShownName.h"
#include "photos/PhotoFaces.h"
#include "photos/PhotoName.h"
#include "photos/PhotoPicture.h"
#include "ui/Twips.h"

#include "support/BoardFixture.h"
#include "support/RecordingSpeech.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <map>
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
    {"Fleur.png", QColor(200, 40, 200)},      {"Sem.png", QColor(30, 200, 200)},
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
    explicit PhotoBoard(BoardConfig config)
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
        faces = std::make_unique<PhotoFaces>(PhotoSet::scan(dir.filePath(QStringLiteral("Foto's")), PhotoPicture::isUsable));
        session.spelerNaam = QStringLiteral("Anna");
        Opening how;
        how.faces = faces.get();
        open(config, how);
    }
    ~PhotoBoard() { closeWindow(); }

    std::unique_ptr<PhotoFaces> faces;
};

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
            QCOMPARE(f.dialogs.shown.last().title, turn % 2 == 0 ? QStringLiteral("KLAAR !") : QStringLiteral("OEPS !"));
            QVERIFY(f.dialogs.shown.last().text.contains(shownName(solution)));
            QCOMPARE(f.model().topTien()[0].bord, sixFaces ? 2 : 1);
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
        }
        QFAIL("the long name never came up");
    }
};

QTEST_MAIN(TestPhotoBoard)
#include "test_photo_board.moc"
