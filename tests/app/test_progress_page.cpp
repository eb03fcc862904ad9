/*
 * Tests ProgressPage, which reads a progress CSV and a photo set and shows one tile per name with
 * a coloured ring. It also offers a player choice, a line counting the known names, and a box to
 * save a copy of the file. The fixed madeUp file pins exact colours and counts, and a damaged file
 * checks the empty page. The last test produces the file with NameLearning over 30 scripted turns
 * and compares the page against ProgressCsv::read of that same file.
 */
#include "app/ProgressPage.h"
#include "app/SaveCsvBox.h"
#include "learning/NameLearning.h"
#include "learning/ProgressCsv.h"
#include "learning/ProgressFile.h"
#include "ui/PictureTile.h"

#include "support/HostWindow.h"
#include "support/LearningFakes.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <set>

namespace {

// Tile rings are compared to these colours for exact equality.
const QColor green(40, 170, 60);
const QColor orange(245, 150, 20);
const QColor red(215, 40, 40);
const QColor grey(170, 170, 170);

QImage plainDecode(const QString &path, QSize size)
{
    return QImage(path).scaled(size);
}

void makePhotos(const QString &folder, const QStringList &names)
{
    QDir().mkpath(folder);
    // The hue steps by 37 per photo. Since 37 and 360 share no factor, the first 360 photos all
    // get different hues.
    int hue = 0;
    for (const QString &name : names) {
        QImage image(48, 64, QImage::Format_RGB32);
        image.fill(QColor::fromHsv((hue += 37) % 360, 150, 220));
        QVERIFY(image.save(QDir(folder).filePath(name + QStringLiteral(".png"))));
    }
}

PhotoSet scan(const QString &folder)
{
    return PhotoSet::scan(folder, nullptr);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // Gives an empty array when the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

PictureTile *tileOf(const ProgressPage &page, const QString &name)
{
    // Returns null when no tile carries the caption, which the tests use to check that a name is
    // absent.
    for (PictureTile *tile : page.tiles())
        if (tile->caption() == name)
            return tile;
    return nullptr;
}

// A made-up progress file: Lotte on five of the four photos and one name whose photo is gone,
// Thijs on two.
const QByteArray madeUp = "speler;naam;gevraagd;goed;laatst;doos\n"
                          "Lotte;Bram;6;5;2026-03-02T09:00:00Z;5\n"
                          "Lotte;Daan;5;4;2026-03-02T09:00:00Z;4\n"
                          "Lotte;Emma;3;2;2026-03-02T09:00:00Z;3\n"
                          "Lotte;Noor;2;1;2026-03-02T09:00:00Z;2\n"
                          "Lotte;Vera;4;1;2026-03-01T09:00:00Z;1\n"
                          "Thijs;Bram;1;1;2026-03-01T09:00:00Z;2\n"
                          "Thijs;Emma;1;0;2026-03-01T09:00:00Z;1\n";

} // namespace

class TestProgressPage : public QObject
{
    Q_OBJECT

private slots:
    void eachNameHasTheRingOfItsBoxAndTheLineCountsTheKnownOnes()
    {
        QTemporaryDir dir;
        makePhotos(dir.filePath(QStringLiteral("Fotos")),
                   {QStringLiteral("Bram"), QStringLiteral("Daan"), QStringLiteral("Emma"), QStringLiteral("Noor"),
                    QStringLiteral("Sem")});
        const QString file = dir.filePath(QStringLiteral("voortgang.csv"));
        writeFile(file, madeUp);
        HostWindow host;
        // Floor has no rows in the file, so Thijs is the most recent player with progress and
        // shows first.
        ProgressPage page(&host.window, file, scan(dir.filePath(QStringLiteral("Fotos"))),
                          {QStringLiteral("Thijs"), QStringLiteral("Floor")}, plainDecode);
        page.open();

        // The most recent player with progress shows first; the players in the file all stand in the choice.
        QCOMPARE(page.player(), QStringLiteral("Thijs"));
        QCOMPARE(page.playerChoice()->count(), 3);
        page.playerChoice()->setCurrentText(QStringLiteral("Lotte"));
        // For Lotte, Bram (box 5), Daan (4) and Emma (3) count as known, so 3 known. The 6 names
        // are the five photos plus Vera, whose photo is gone.
        QCOMPARE(page.knownLabel()->text(), QStringLiteral("Lotte kent 3 van de 6 namen"));

        const QList<std::pair<QString, QColor>> rings{{QStringLiteral("Bram"), green},  {QStringLiteral("Daan"), green},
                                                      {QStringLiteral("Emma"), orange}, {QStringLiteral("Noor"), orange},
                                                      {QStringLiteral("Sem"), grey},    {QStringLiteral("Vera"), red}};
        QCOMPARE(page.tiles().size(), rings.size());
        for (const auto &[name, ring] : rings) {
            QVERIFY2(tileOf(page, name), qPrintable(name));
            QCOMPARE(tileOf(page, name)->ring(), ring);
        }
        page.photoQueue()->waitUntilIdle();
        QTRY_VERIFY(tileOf(page, QStringLiteral("Sem"))->hasPicture());
        // A name whose photo is gone shows the name alone.
        QVERIFY(!tileOf(page, QStringLiteral("Vera"))->hasPicture());

        page.playerChoice()->setCurrentText(QStringLiteral("Thijs"));
        // For Thijs, Bram is in box 2 and Emma in box 1, so none is known. The 5 names are only
        // the photos, so Vera gets no tile.
        QCOMPARE(page.knownLabel()->text(), QStringLiteral("Thijs kent 0 van de 5 namen"));
        QCOMPARE(tileOf(page, QStringLiteral("Bram"))->ring(), orange);
        QCOMPARE(tileOf(page, QStringLiteral("Emma"))->ring(), red);
        QVERIFY(!tileOf(page, QStringLiteral("Vera")));
    }

    void aMissingOrDamagedFileShowsNobody()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("voortgang.csv"));
        // Only a header fragment and one junk line, which the page must read as no players.
        writeFile(file, "speler;naam\nrommel");
        HostWindow host;
        ProgressPage page(&host.window, file, PhotoSet(), {}, plainDecode);
        QCOMPARE(page.playerChoice()->count(), 0);
        QVERIFY(page.tiles().isEmpty());
        QCOMPARE(page.knownLabel()->text(), QStringLiteral("Er is nog met niemand gespeeld met eigen foto's."));
        // Looking never sets the file aside: that is the game's to do.
        QCOMPARE(readAll(file), QByteArray("speler;naam\nrommel"));
    }

    void theSavedCsvIsTheFileAndAFailedSaveSaysSo()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("voortgang.csv"));
        writeFile(file, madeUp);
        HostWindow host;
        ProgressPage page(&host.window, file, PhotoSet(), {}, plainDecode);
        page.open();

        QTest::mouseClick(page.saveButton(), Qt::LeftButton);
        auto *box = host.window.findChild<SaveCsvBox *>();
        QVERIFY(box && box->isVisible());
        // A folder path cannot be saved to, so the box stays open and shows its problem label.
        box->pathField()->setText(dir.path());  // a folder, not a file
        QTest::mouseClick(box->saveButton(), Qt::LeftButton);
        QVERIFY(box->isVisible());
        QVERIFY(!box->problemLabel()->isHidden());

        const QString target = dir.filePath(QStringLiteral("ouders.csv"));
        box->pathField()->setText(target);
        // Return in the path field saves. The box goes away later, hence the QTRY_VERIFY.
        QTest::keyClick(box->pathField(), Qt::Key_Return);
        QTRY_VERIFY(!host.window.findChild<SaveCsvBox *>());
        // The saved copy must be byte for byte the progress file.
        QCOMPARE(readAll(dir.filePath(QStringLiteral("ouders.csv"))), madeUp);
        QVERIFY(page.findChild<QLabel *>(QStringLiteral("lblBewaard"))->text().endsWith(QStringLiteral("ouders.csv")));
    }

    // A class of 25 played for 30 turns by a child who always misses two of the names: the page
    // shows what the file holds.
    void aScriptedClassAgreesWithTheFile()
    {
        const QStringList names{"Anna", "Bram", "Cas", "Daan", "Emma", "Fenna", "Gijs", "Hugo", "Iris",
                                "Jesse", "Kiki", "Lars", "Mila", "Noor", "Olaf", "Puck", "Quinten", "Ruben",
                                "Sara", "Tim", "Umut", "Vera", "Wout", "Xander", "Yara"};
        // The child misses the first two names asked every time they come.
        QSet<QString> missed;
        QTemporaryDir dir;
        makePhotos(dir.filePath(QStringLiteral("Klas")), names);
        const PhotoSet photos = scan(dir.filePath(QStringLiteral("Klas")));
        QCOMPARE(photos.count(), 25);
        QStringList photoNames;
        for (const PhotoSet::Photo &photo : photos.photos())
            photoNames.append(photo.name);

        const QString file = dir.filePath(QStringLiteral("voortgang.csv"));
        ManualCalendar calendar;
        // A fixed seed makes the 30 turns the same on every run.
        SeededChance chance(7);
        NameLearning learning(file, calendar, chance);
        learning.begin(QStringLiteral("Lotte"), photoNames);
        QMap<QString, int> missedAsked;
        for (int turn = 0; turn < 30; ++turn) {
            // nextTurn(6) schedules a turn of six faces, and askedFace indexes into photoNames.
            const ScheduledTurn faces = learning.nextTurn(6);
            const QString asked = photoNames[faces.askedFace];
            // The first two distinct names asked become the missed ones and are answered wrong
            // every time after.
            if (missed.size() < 2)
                missed.insert(asked);
            if (missed.contains(asked))
                ++missedAsked[asked];
            learning.answered(!missed.contains(asked));
            // The calendar moves on 20 seconds per turn.
            calendar.at = calendar.at.addSecs(20);
        }
        // Both missed names came back more than once in the 30 turns.
        QCOMPARE(missed.size(), 2);
        for (const QString &name : missed)
            QVERIFY2(missedAsked.value(name) >= 2, qPrintable(name));

        HostWindow host;
        ProgressPage page(&host.window, file, photos, {QStringLiteral("Lotte")}, plainDecode);
        // The file is read independently here, so the page's rings and count are checked against
        // the same data.
        const std::optional<ProgressBook> book = ProgressCsv::read(readAll(file));
        QVERIFY(book);
        int known = 0;
        for (const QString &name : photoNames) {
            const NameProgress progress = book->of(QStringLiteral("Lotte"), name);
            // A name counts as known when it was asked at least once and sits in box 3 or higher.
            known += progress.asked > 0 && progress.box >= 3;
            QCOMPARE(tileOf(page, name)->ring(), ProgressPage::ringOf(progress));
        }
        for (const QString &name : missed)
            QCOMPARE(tileOf(page, name)->ring(), red);
        QVERIFY(known > 0);
        QCOMPARE(page.knownLabel()->text(), QStringLiteral("Lotte kent %1 van de 25 namen").arg(known));
        // csv() must return exactly the file's bytes.
        QCOMPARE(page.csv(), readAll(file));
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestProgressPage test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_progress_page.moc"
