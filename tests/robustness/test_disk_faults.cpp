#include "scores/ScoreFile.h"
#include "sound/EffectPlayer.h"
#include "sound/Music.h"

#include "robustness/GameDriver.h"
#include "support/RecordingMusicPlayer.h"
#include "support/StderrCapture.h"

#include <QCheckBox>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

bool writeProcFile(const char *path, const QByteArray &text)
{
    const int fd = ::open(path, O_WRONLY);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    ::close(fd);
    return written;
}

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Mounts made in a mount namespace of the test's own are seen by no other process and vanish
// with it, however the test ends. Empty when that worked, otherwise why not.
QString enterPrivateMountNamespace()
{
    if (::unshare(CLONE_NEWNS) != 0) {
        const QString asRoot = errorText(errno);
        // Without root, a user namespace of our own gives the right to mount all the same.
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            return QStringLiteral("cannot mount: no mount namespace of our own (%1), no user namespace either (%2)")
                .arg(asRoot, errorText(errno));
        }
        if (!writeProcFile("/proc/self/setgroups", "deny")
            || !writeProcFile("/proc/self/uid_map", QByteArray("0 ") + QByteArray::number(uid) + " 1")
            || !writeProcFile("/proc/self/gid_map", QByteArray("0 ") + QByteArray::number(gid) + " 1")) {
            return QStringLiteral("cannot mount: the user namespace's ids cannot be mapped (%1)").arg(errorText(errno));
        }
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return QStringLiteral("cannot mount: mounts cannot be kept private (%1)").arg(errorText(errno));
    return {};
}

// Run before main, while the process has one thread: a namespace holds for the thread that
// enters it and the threads it starts afterwards.
const QString mountProblem = enterPrivateMountNamespace();

// A mount over a folder, undone when this goes.
class Mount
{
public:
    enum class Kind { ReadOnlyView, SmallTmpfs };

    Mount(Kind kind, const QString &folder, int kilobytes = 0)
        : m_folder(QFile::encodeName(folder))
    {
        int result = 0;
        if (kind == Kind::ReadOnlyView) {
            result = ::mount(m_folder.constData(), m_folder.constData(), nullptr, MS_BIND, nullptr);
            if (result == 0) {
                m_mounted = true;
                result = ::mount(nullptr, m_folder.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr);
            }
        } else {
            const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0755";
            result = ::mount("smoeltjes-test", m_folder.constData(), "tmpfs", 0, options.constData());
            m_mounted = result == 0;
        }
        if (result != 0) {
            m_error = errno;
            unmount();
        }
    }
    ~Mount() { unmount(); }
    Mount(const Mount &) = delete;
    Mount &operator=(const Mount &) = delete;

    bool mounted() const { return m_mounted && m_error == 0; }
    // Not allowed here (a container, say) rather than broken.
    bool refused() const { return m_error == EPERM || m_error == EACCES; }
    QString error() const { return QStringLiteral("mount on %1: %2").arg(QString::fromLocal8Bit(m_folder), errorText(m_error)); }

private:
    void unmount()
    {
        if (m_mounted && ::umount2(m_folder.constData(), 0) != 0)
            ::umount2(m_folder.constData(), MNT_DETACH);
        m_mounted = false;
    }

    QByteArray m_folder;
    bool m_mounted = false;
    int m_error = 0;
};

#define MOUNT_OR_SKIP(mount)                                                                                 \
    do {                                                                                                     \
        if ((mount).refused())                                                                               \
            QSKIP(qPrintable(QStringLiteral("cannot mount here: ") + (mount).error()));                      \
        QVERIFY2((mount).mounted(), qPrintable((mount).error()));                                            \
    } while (false)

// Writes into the folder until the file system is full; true when it is.
bool fillUp(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder + QStringLiteral("/vulling")).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'x');
    int error = 0;
    while (error == 0) {
        if (::write(fd, block.constData(), size_t(block.size())) < 0)
            error = errno;
    }
    ::close(fd);
    return error == ENOSPC;
}

// Two earlier players; Anna's three answers (right, right, wrong) place her 2, 1 and 2 below them.
const QByteArray earlierFile = "\"Lisa\",12,2\r\n\"Zo\xeb\",5,1\r\n";

// A score folder on a small file system filled to the brim, the earlier score file in it.
struct FullScoreFolder
{
    robust::ProgramFolder folder{robust::ProgramFolder::Way::Link, robust::ProgramFolder::Way::Link,
                                 robust::ProgramFolder::Way::Leave};
    QString data = folder.inProgram(QStringLiteral("Data"));
    bool madeFolder = QDir().mkpath(data);
    Mount mount{Mount::Kind::SmallTmpfs, data, 64};

    // The earlier file written and the rest of the room taken.
    bool ready() const
    {
        return madeFolder && robust::writeFile(folder.scoreFile(), earlierFile) && fillUp(data);
    }
};

TopTien afterThreeAnswers()
{
    TopTien list = robust::parse(earlierFile);
    list[2] = ScoreEntry{QStringLiteral("Anna"), 2, 1};
    list[3] = ScoreEntry{QStringLiteral("Anna"), 2, 1};
    list[4] = ScoreEntry{QStringLiteral("Anna"), 1, 1};
    return list;
}

// A whole game over a program folder, with the music and sound effects left out.
struct Game
{
    explicit Game(const robust::ProgramFolder &folder)
        : music(player, folder.paths())
        , driver(folder.paths(), effects, music)
    {
    }

    void playThreeAnswers(const QString &name = QStringLiteral("Anna"))
    {
        driver.startGame(name, 4);
        driver.answer(true);
        driver.answer(true);
        driver.answer(false);
    }

    SilentEffectPlayer effects;
    RecordingPlayer player;
    Music music;
    robust::GameDriver driver;
};

QStringList mountsUnder(const QString &folder)
{
    QStringList found;
    for (const QByteArray &line : robust::readFile(QStringLiteral("/proc/self/mountinfo")).split('\n')) {
        const QString mountPoint = QString::fromLocal8Bit(line.split(' ').value(4));
        if (mountPoint.startsWith(folder))
            found << mountPoint;
    }
    return found;
}

} // namespace

class TestDiskFaults : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        if (!mountProblem.isEmpty())
            QSKIP(qPrintable(mountProblem));
    }

    void cleanup()
    {
        // Every mount is undone when its test ends, passed or failed.
        QCOMPARE(mountsUnder(QDir::tempPath() + QStringLiteral("/smoeltjes-")), QStringList());
    }

    // An installed game: its Data folder cannot be written. The list moves to the user's folder,
    // started from the shipped one, and nothing needs saying.
    void aReadOnlyDataFolderSendsTheScoresToTheUsersFolder()
    {
        robust::ProgramFolder folder(robust::ProgramFolder::Way::Link, robust::ProgramFolder::Way::Link,
                                     robust::ProgramFolder::Way::Leave);
        QVERIFY(robust::writeFile(folder.scoreFile(), earlierFile));
        const Mount readOnly(Mount::Kind::ReadOnlyView, folder.inProgram(QStringLiteral("Data")));
        MOUNT_OR_SKIP(readOnly);

        Game game(folder);
        StderrCapture err;
        game.playThreeAnswers();
        const QStringList complaints = err.lines();

        QCOMPARE(game.driver.model().punten(), 2);
        QCOMPARE(robust::readFile(folder.scoreFile()), earlierFile);
        const QString users = folder.user() + QStringLiteral("/scores1.dat");
        QVERIFY(robust::parse(robust::readFile(users)) == afterThreeAnswers());
        QCOMPARE(complaints, QStringList());
        QVERIFY(game.driver.closeGame(true));
        QCOMPARE(game.driver.scoresShown, ScoreFile::displayLines(afterThreeAnswers()));
    }

    // The game installed in a read-only program folder: nothing is written there, the scores and
    // the choices go to the user's folder and are there the next time, and nothing needs saying.
    void aReadOnlyProgramFolderKeepsEverythingInTheUsersFolder()
    {
        robust::ProgramFolder folder(robust::ProgramFolder::Way::Link, robust::ProgramFolder::Way::Link,
                                     robust::ProgramFolder::Way::Copy);
        QVERIFY(folder.isValid());
        QVERIFY(robust::writeFile(folder.scoreFile(), earlierFile));
        const QString data = folder.inProgram(QStringLiteral("Data"));
        const QStringList shipped = QDir(data).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const Mount readOnly(Mount::Kind::ReadOnlyView, folder.program());
        MOUNT_OR_SKIP(readOnly);

        {
            Game game(folder);
            StderrCapture err;
            game.playThreeAnswers();
            game.driver.button(QStringLiteral("imgInstellen"))->click();
            game.driver.board()->findChild<QAbstractButton *>(QStringLiteral("optTempo1"))->click();
            QCOMPARE(err.lines(), QStringList());
            QVERIFY(game.driver.closeGame(false));
        }
        QCOMPARE(QDir(data).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), shipped);
        QCOMPARE(robust::readFile(folder.scoreFile()), earlierFile);
        QVERIFY(robust::parse(robust::readFile(folder.user() + QStringLiteral("/scores1.dat"))) == afterThreeAnswers());

        Game next(folder);
        next.driver.startGame(QStringLiteral("Bo"), 4);
        QCOMPARE(next.driver.model().tempo(), Tempo::Rustig);
    }

    // The user's folder (a home on the network, say) cannot be written for a while: the game plays
    // with what it held, one line each says the scores and the choices are not kept, the files
    // stay as they were; once the folder is back, what is played next is kept.
    void aHomeThatCannotBeWrittenForAWhileLosesNothing()
    {
        robust::ProgramFolder folder(robust::ProgramFolder::Way::Link, robust::ProgramFolder::Way::Link,
                                     robust::ProgramFolder::Way::Leave);
        QVERIFY(robust::writeFile(folder.scoreFile(), QByteArray()));
        const QString scores = folder.user() + QStringLiteral("/scores1.dat");
        const QString settings = folder.user() + QStringLiteral("/smoeltjes.conf");
        const QByteArray earlierSettings = "[General]\ntempo=rustig\n";
        QVERIFY(robust::writeFile(scores, earlierFile));
        QVERIFY(robust::writeFile(settings, earlierSettings));
        const Mount installed(Mount::Kind::ReadOnlyView, folder.inProgram(QStringLiteral("Data")));
        MOUNT_OR_SKIP(installed);
        std::optional<Mount> home;
        home.emplace(Mount::Kind::ReadOnlyView, folder.user());
        MOUNT_OR_SKIP(*home);

        Game game(folder);
        StderrCapture err;
        game.playThreeAnswers();
        QCOMPARE(game.driver.model().tempo(), Tempo::Rustig);
        game.driver.button(QStringLiteral("imgInstellen"))->click();
        auto *speech = game.driver.board()->findChild<QCheckBox *>(QStringLiteral("chkSpreken"));
        speech->click();
        speech->click();
        speech->click();
        QVERIFY(!game.driver.model().playSettings().speechOn);
        game.driver.button(QStringLiteral("cmdInstellen"))->click();
        const QStringList complaints = err.lines();
        QCOMPARE(complaints.size(), 2);
        QVERIFY2(complaints[0].startsWith(QStringLiteral("smoeltjes: kan de scores niet bewaren in ") + scores),
                 qPrintable(complaints[0]));
        QVERIFY2(complaints[1].startsWith(QStringLiteral("smoeltjes: kan de instellingen niet bewaren in ") + settings),
                 qPrintable(complaints[1]));
        QVERIFY(game.driver.model().topTien() == afterThreeAnswers());
        QCOMPARE(robust::readFile(scores), earlierFile);
        QCOMPARE(robust::readFile(settings), earlierSettings);

        home.reset();
        game.driver.answer(true);
        // The switch started the turn over, so the count did too: one right answer, saved with
        // the three the folder missed.
        TopTien expected = afterThreeAnswers();
        expected[5] = ScoreEntry{QStringLiteral("Anna"), 1, 1};
        QVERIFY(robust::parse(robust::readFile(scores)) == expected);
        speech->click();
        QCOMPARE(PlaySettingsStore(settings).load(), (PlaySettings{true, Tempo::Rustig, false}));
        QVERIFY(game.driver.closeGame(false));
    }

    // Neither the Data folder nor the user's folder can take the list: the game plays on with the
    // shipped list in memory, the file stays as it was, and one line says so.
    void noFolderToWriteKeepsTheListInMemoryAndSaysSoOnce_data()
    {
        QTest::addColumn<bool>("userFolderFull");
        QTest::newRow("user's folder read-only") << false;
        QTest::newRow("user's folder full") << true;
    }
    void noFolderToWriteKeepsTheListInMemoryAndSaysSoOnce()
    {
        QFETCH(bool, userFolderFull);
        robust::ProgramFolder folder(robust::ProgramFolder::Way::Link, robust::ProgramFolder::Way::Link,
                                     robust::ProgramFolder::Way::Leave);
        QVERIFY(robust::writeFile(folder.scoreFile(), earlierFile));
        const Mount readOnlyData(Mount::Kind::ReadOnlyView, folder.inProgram(QStringLiteral("Data")));
        MOUNT_OR_SKIP(readOnlyData);
        const Mount user(userFolderFull ? Mount::Kind::SmallTmpfs : Mount::Kind::ReadOnlyView, folder.user(), 64);
        MOUNT_OR_SKIP(user);
        if (userFolderFull)
            QVERIFY(fillUp(folder.user()));
        const QStringList inUserFolder = QDir(folder.user()).entryList(QDir::Files | QDir::Hidden);

        Game game(folder);
        StderrCapture err;
        game.playThreeAnswers();
        const QStringList complaints = err.lines();

        QCOMPARE(game.driver.model().punten(), 2);
        QCOMPARE(robust::readFile(folder.scoreFile()), earlierFile);
        QCOMPARE(QDir(folder.user()).entryList(QDir::Files | QDir::Hidden), inUserFolder);
        QVERIFY(game.driver.model().topTien() == afterThreeAnswers());
        QCOMPARE(complaints.size(), 1);
        QVERIFY2(complaints[0].startsWith(QStringLiteral("smoeltjes: kan de scores niet bewaren in ")), qPrintable(complaints[0]));
        QVERIFY(game.driver.closeGame(true));
        QCOMPARE(game.driver.scoresShown, ScoreFile::displayLines(afterThreeAnswers()));
    }

    // The score file lies on a full file system: the game plays on, the file stays whole and as it
    // was, nothing is left beside it, one line says so; once there is room the list is saved.
    void aFullDiskKeepsTheOldFileWholeAndThePlayGoesOn()
    {
        FullScoreFolder full;
        MOUNT_OR_SKIP(full.mount);
        QVERIFY(full.ready());
        const robust::ProgramFolder &folder = full.folder;
        const QString &data = full.data;

        Game game(folder);
        StderrCapture err;
        game.playThreeAnswers();
        const QStringList complaints = err.lines();

        QCOMPARE(game.driver.model().punten(), 2);
        QCOMPARE(robust::readFile(folder.scoreFile()), earlierFile);
        QCOMPARE(QDir(data).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 QStringList({QStringLiteral("scores1.dat"), QStringLiteral("vulling")}));
        QVERIFY(game.driver.model().topTien() == afterThreeAnswers());
        QCOMPARE(complaints.size(), 1);
        QVERIFY2(complaints[0].startsWith(QStringLiteral("smoeltjes: kan de scores niet bewaren in ")
                                          + QDir::toNativeSeparators(folder.scoreFile()) + QStringLiteral(": ")),
                 qPrintable(complaints[0]));

        QVERIFY(QFile::remove(data + QStringLiteral("/vulling")));
        game.driver.answer(true);
        TopTien expected = afterThreeAnswers();
        std::move_backward(expected.begin() + 2, expected.end() - 1, expected.end());
        expected[2] = ScoreEntry{QStringLiteral("Anna"), 3, 1};
        QVERIFY(robust::parse(robust::readFile(folder.scoreFile())) == expected);
        QVERIFY(game.driver.closeGame(true));
        QCOMPARE(game.driver.scoresShown, ScoreFile::displayLines(expected));
    }

    // The disk stays full until the game ends: the end screen says in one line that the scores
    // could not be kept, and the program ends as ever. Room again by the end: the scores a full
    // disk kept out are saved then, and nothing needs saying.
    void scoresAFullDiskKeptOutAreToldOfOnTheEndScreen_data()
    {
        QTest::addColumn<bool>("roomAtTheEnd");
        QTest::newRow("full to the end") << false;
        QTest::newRow("room again before the end") << true;
    }

    void scoresAFullDiskKeptOutAreToldOfOnTheEndScreen()
    {
        QFETCH(bool, roomAtTheEnd);
        FullScoreFolder full;
        MOUNT_OR_SKIP(full.mount);
        QVERIFY(full.ready());
        const robust::ProgramFolder &folder = full.folder;
        const QString &data = full.data;

        Game game(folder);
        StderrCapture err;
        game.playThreeAnswers();
        if (roomAtTheEnd)
            QVERIFY(QFile::remove(data + QStringLiteral("/vulling")));
        QVERIFY(game.driver.closeGame(false));
        QCOMPARE(err.lines().size(), 1);  // said once on standard error, whatever the retries
        if (roomAtTheEnd) {
            QVERIFY(game.driver.endNotice.isEmpty());
            QVERIFY(robust::parse(robust::readFile(folder.scoreFile())) == afterThreeAnswers());
        } else {
            QCOMPARE(game.driver.endNotice, QStringLiteral("De scores van dit spel konden niet bewaard worden."));
            QCOMPARE(robust::readFile(folder.scoreFile()), earlierFile);
        }
    }

    // What the top 10 shows of a name does not depend on whether the save worked: on a full disk
    // too it shows the name as the file would hold it, never a line break in a row.
    void aNameOnAFullDiskShowsAsTheFileWouldHoldIt()
    {
        FullScoreFolder full;
        MOUNT_OR_SKIP(full.mount);
        QVERIFY(full.ready());
        const robust::ProgramFolder &folder = full.folder;

        Game game(folder);
        StderrCapture err;
        game.playThreeAnswers(QStringLiteral("Bo\nKe \"\U0001F600\""));
        QCOMPARE(err.lines().size(), 1);
        QVERIFY(game.driver.closeGame(true));
        QCOMPARE(game.driver.scoresShown[2], QStringLiteral("3. Bo Ke '?'") + QString(16, QLatin1Char(' ')) + QStringLiteral("  2    1"));
        QCOMPARE(robust::readFile(folder.scoreFile()), earlierFile);
    }
};

QTEST_MAIN(TestDiskFaults)
#include "test_disk_faults.moc"
