/*
 * Checks where AppPaths puts the game's files. Pictures, sounds and help go under fixed folders
 * beside the program. The score list goes beside the program when that folder can be written, and
 * into the user's folder when the program is installed or its folder cannot be written. The
 * progress file goes beside whichever score list was chosen, and tunes are looked up beside the
 * program before the working directory. Each test builds its folders in temporary directories.
 */
#include "core/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Makes the parent folders first; a failed open fails the running test through QVERIFY.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestAppPaths : public QObject
{
    Q_OBJECT

private slots:
    void everyFolderSitsBesideTheProgram()
    {
        const AppPaths paths(QStringLiteral("/spel"));
        QCOMPARE(paths.picture(QStringLiteral("SM12.gif")), QStringLiteral("/spel/Beeld/SM12.gif"));
        QCOMPARE(paths.sound(QStringLiteral("goed.wav")), QStringLiteral("/spel/Geluid/goed.wav"));
        QCOMPARE(paths.helpFile(), QStringLiteral("/spel/Data/Help.txt"));
        QCOMPARE(paths.shippedScoreFile(), QStringLiteral("/spel/Data/scores1.dat"));
    }

    void aWritableProgramFolderKeepsTheScoresBesideIt()
    {
        QTemporaryDir program;
        QTemporaryDir user;
        // Asked twice, before and after Data exists: both times the score file goes to the
        // program's Data folder, and the user folder stays empty.
        QCOMPARE(AppPaths(program.path(), user.path()).prepareScoreFile(), program.filePath("Data/scores1.dat"));
        QDir(program.path()).mkdir(QStringLiteral("Data"));
        QCOMPARE(AppPaths(program.path(), user.path()).prepareScoreFile(), program.filePath("Data/scores1.dat"));
        QVERIFY(QDir(user.path()).isEmpty());
    }

    void anInstalledProgramKeepsTheScoresInTheUsersFolderEvenWhereItCouldWrite()
    {
        QTemporaryDir program;
        QTemporaryDir user;
        writeFile(program.filePath(QStringLiteral("Data/scores1.dat")), "\"Lisa\",12,2\r\n");
        // The third argument marks the program as installed, so the shipped list is copied into
        // the user's folder even though the program folder is writable.
        const QString chosen = AppPaths(program.path(), user.path(), true).prepareScoreFile();
        QCOMPARE(chosen, user.filePath(QStringLiteral("scores1.dat")));
        QCOMPARE(readFile(chosen), QByteArray("\"Lisa\",12,2\r\n"));
    }

    void anUnwritableProgramFolderMovesTheScoresToTheUsersFolder()
    {
        QTemporaryDir root;
        writeFile(root.filePath(QStringLiteral("plain-file")), "x");
        // A program folder that cannot be made: nothing beside it can be written.
        const QString program = root.filePath(QStringLiteral("plain-file/spel"));
        const QString user = root.filePath(QStringLiteral("user/smoeltjes"));
        QCOMPARE(AppPaths(program, user).prepareScoreFile(), user + QStringLiteral("/scores1.dat"));
    }

    // The progress of the names lives beside the score list, wherever that goes; asking makes nothing.
    void theProgressFileSitsBesideTheScores()
    {
        QTemporaryDir program;
        QTemporaryDir user;
        writeFile(program.filePath(QStringLiteral("Data/scores1.dat")), "\"Lisa\",12,2\r\n");
        for (const bool installed : {false, true}) {
            const AppPaths paths(program.path(), user.path(), installed);
            // For both settings, the progress file shares the folder of the chosen score file.
            QCOMPARE(paths.progressFile(), QFileInfo(paths.prepareScoreFile()).dir().filePath(QStringLiteral("voortgang.csv")));
        }
        // A program folder below the score file itself cannot exist. progressFile alone must then
        // name the user's folder without creating the file.
        const QString unwritable = program.filePath(QStringLiteral("Data/scores1.dat/spel"));
        QCOMPARE(AppPaths(unwritable, user.path()).progressFile(), user.filePath(QStringLiteral("voortgang.csv")));
        QVERIFY(!QFile::exists(user.filePath(QStringLiteral("voortgang.csv"))));
    }

    void theUsersListStartsFromTheShippedOneAndIsKeptAfterwards()
    {
        QTemporaryDir root;
        const QString shipped = root.filePath(QStringLiteral("spel/Data/scores1.dat"));
        const QString user = root.filePath(QStringLiteral("home/smoeltjes"));
        writeFile(shipped, "\"Lisa\",12,2\r\n");

        const QString chosen = AppPaths::chooseScoreFile(shipped, user, false);
        QCOMPARE(chosen, user + QStringLiteral("/scores1.dat"));
        QCOMPARE(readFile(chosen), QByteArray("\"Lisa\",12,2\r\n"));

        writeFile(chosen, "\"Wout\",7,1\r\n");
        // Once the user's copy exists it is kept: the second call returns the same path and leaves
        // the changed content in place.
        QCOMPARE(AppPaths::chooseScoreFile(shipped, user, false), chosen);
        QCOMPARE(readFile(chosen), QByteArray("\"Wout\",7,1\r\n"));
    }

    void tunesAreFoundBesideTheProgramThenInTheWorkingDirectory()
    {
        QTemporaryDir program;
        QTemporaryDir work;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(work.path());
        const AppPaths paths(program.path());
        writeFile(work.filePath(QStringLiteral("Geluid/duits.mid")), "MThd");
        // Only the working directory has the tune here. Once the program folder has it too, that
        // copy wins, and a tune found in neither gives the program folder's path.
        QCOMPARE(paths.tune(QStringLiteral("duits.mid")), QDir::current().filePath(QStringLiteral("Geluid/duits.mid")));
        writeFile(program.filePath(QStringLiteral("Geluid/duits.mid")), "MThd");
        QCOMPARE(paths.tune(QStringLiteral("duits.mid")), program.filePath(QStringLiteral("Geluid/duits.mid")));
        QCOMPARE(paths.tune(QStringLiteral("ballet.mid")), program.filePath(QStringLiteral("Geluid/ballet.mid")));
        QDir::setCurrent(previous);
    }
};

QTEST_GUILESS_MAIN(TestAppPaths)
#include "test_app_paths.moc"
