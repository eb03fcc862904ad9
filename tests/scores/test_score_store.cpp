/*
 * Tests ScoreStore, which loads a TopTien from a path and saves one there. Each load emits
 * linesChanged with the display lines and keeps them in lastLines. The tests cover paths that
 * cannot be read, a save that creates the Data folder and leaves only the score file in it, and
 * loads that read again a file rewritten by someone else. They also cover failed saves, which
 * report one stderr line and keep the list in memory until a save succeeds.
 */
#include "scores/ScoreFile.h"
#include "scores/ScoreStore.h"

#include "support/StderrCapture.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <unistd.h>

namespace {


TopTien someList()
{
    TopTien list;
    list[0] = ScoreEntry{QStringLiteral("Lisa"), 12, 2};
    list[1] = ScoreEntry{QStringLiteral("Wout"), 7, 1};
    return list;
}

// A write counts only when every byte is written. WriteOnly truncates whatever was in the file
// before.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestScoreStore : public QObject
{
    Q_OBJECT

private slots:
    void aFileThatCannotBeReadGivesTenEmptySlots_data()
    {
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<bool>("pathIsFolder");
        QTest::newRow("no file") << "Data/scores1.dat" << false;
        QTest::newRow("no Data folder") << "ontbreekt/Data/scores1.dat" << false;
        QTest::newRow("a folder in its place") << "Data/scores1.dat" << true;
    }
    void aFileThatCannotBeReadGivesTenEmptySlots()
    {
        QFETCH(QString, relativePath);
        QFETCH(bool, pathIsFolder);
        QTemporaryDir dir;
        // Data exists for the first and third rows. The second row's path goes through a folder
        // that does not exist.
        QDir(dir.path()).mkdir(QStringLiteral("Data"));
        if (pathIsFolder)
            QVERIFY(QDir(dir.path()).mkpath(relativePath));

        ScoreStore store(dir.filePath(relativePath));
        QSignalSpy spy(&store, &ScoreStore::linesChanged);
        QVERIFY(!store.hasLoaded());
        TopTien list = someList();
        // Filling the list with someList first proves the load replaces every slot with an empty
        // one instead of leaving the list as it was.
        store.load(list);

        QVERIFY(list == TopTien{});
        QVERIFY(store.hasLoaded());
        const QStringList empty = ScoreFile::displayLines(TopTien{});
        QCOMPARE(store.lastLines(), empty);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy[0][0].toStringList(), empty);
    }

    void aSaveCreatesTheFolderAndEveryLoadReadsTheFileAgain()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Data/scores1.dat"));
        ScoreStore store(path);
        QSignalSpy spy(&store, &ScoreStore::linesChanged);

        QVERIFY(store.save(someList()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), ScoreFile::serialize(someList()));
        QCOMPARE(QDir(dir.filePath(QStringLiteral("Data"))).entryList(QDir::Files),
                 QStringList{QStringLiteral("scores1.dat")}); // nothing left beside it

        TopTien list;
        store.load(list);
        QVERIFY(list == someList());
        QCOMPARE(spy.size(), 1);

        // Another copy of the game wrote the file in the meantime.
        QVERIFY(writeFile(path, "\"Noor\",30,2\r\n"));
        store.load(list);
        QCOMPARE(list[0], (ScoreEntry{QStringLiteral("Noor"), 30, 2}));
        QCOMPARE(list[1], someList()[1]); // the lines the file lacks keep what the game had
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy[1][0].toStringList(), ScoreFile::displayLines(list));
        QCOMPARE(store.lastLines(), ScoreFile::displayLines(list));
    }

    void aFailedSaveKeepsTheListInMemoryUntilASaveSucceeds_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<bool>("obstacleIsFolder");
        QTest::addColumn<QString>("relativePath");
        QTest::newRow("a folder where the file goes") << "Data/scores1.dat" << true << "Data/scores1.dat";
        QTest::newRow("a file where the Data folder goes") << "Data" << false << "Data/scores1.dat";
    }
    void aFailedSaveKeepsTheListInMemoryUntilASaveSucceeds()
    {
        QFETCH(QString, obstacle);
        QFETCH(bool, obstacleIsFolder);
        QFETCH(QString, relativePath);
        QTemporaryDir dir;
        const QString path = dir.filePath(relativePath);
        if (obstacleIsFolder)
            QVERIFY(QDir(dir.path()).mkpath(obstacle));
        else
            QVERIFY(writeFile(dir.filePath(obstacle), "geen map"));

        ScoreStore store(path);
        QSignalSpy spy(&store, &ScoreStore::linesChanged);
        TopTien mine = someList();
        StderrCapture err;
        // Both obstacles make the save fail. The failure must come back as false, with exactly one
        // stderr line that names the path in native form.
        QVERIFY(!store.save(mine));
        const QString message = err.text();
        QVERIFY2(message.startsWith(QStringLiteral("smoeltjes: kan de scores niet bewaren in ")
                                    + QDir::toNativeSeparators(path) + QStringLiteral(": ")),
                 qPrintable(message));
        QCOMPARE(message.count(u'\n'), 1);
        QVERIFY(message.endsWith(u'\n'));

        TopTien list;
        // The load returns the list kept from the failed save rather than anything read from disk.
        store.load(list);
        QVERIFY(list == mine);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(store.lastLines(), ScoreFile::displayLines(mine));

        // A later failure replaces the kept list: the game's newest list is what counts.
        mine[2] = ScoreEntry{QStringLiteral("Mats"), 5, 1};
        QVERIFY(!store.save(mine));
        store.load(list);
        QVERIFY(list == mine);

        // Once the obstacle is gone a save succeeds, and loads read the file again.
        if (obstacleIsFolder)
            QVERIFY(QDir(dir.filePath(obstacle)).removeRecursively());
        else
            QVERIFY(QFile::remove(dir.filePath(obstacle)));
        QVERIFY(store.save(mine));
        // This overwrites the file after the successful save. An empty list from the next load
        // proves the kept list was dropped and the file is read again.
        QVERIFY(writeFile(path, ScoreFile::serialize(TopTien{})));
        store.load(list);
        QVERIFY(list == TopTien{});
        // One signal per load: there were three loads, and none of the saves emitted.
        QCOMPARE(spy.size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestScoreStore)
#include "test_score_store.moc"
