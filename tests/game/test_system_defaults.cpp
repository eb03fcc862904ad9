/*
 * Checks how the school's system-wide defaults file, found through $XDG_CONFIG_DIRS, combines with
 * the player's own settings file. Each case builds a throwaway Machine: a temporary folder, the
 * environment pointed at it, and a read through SystemDefaults::forThisMachine whose stderr lines
 * are kept. The parsed defaults and locks then go to a PlaySettingsStore over the own file, and
 * the test checks what loads, what a save may change, and that the school file stays as written.
 * Later cases cover files that cannot be read, the folder search order and photo folder expansion
 * through parse.
 */
#include "game/PlaySettings.h"
#include "game/SystemDefaults.h"

#include "support/StderrCapture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/fsuid.h>
#include <unistd.h>

namespace {

// Marks a row that writes no school file at all; an empty QByteArray would still write an empty
// file.
const QByteArray noFile = "<none>";

// Parent folders are made first, so callers may name a file deep in the temporary tree; false
// unless the open succeeds and every byte is written.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An empty array comes back when the file cannot be opened, so a missing file and an empty one
// look alike.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A machine of the test's own: $XDG_CONFIG_DIRS names a folder without the file, then the
// school's folder; the user's own file lies beside them.
struct Machine
{
    // The QTemporaryDir member is built before this body runs, so dir.path() already exists. The
    // variable stays set after the Machine is gone; later cases set it afresh.
    Machine()
    {
        // Open to the ordinary user the permissions are tried as.
        QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777));
        // With leeg listed first and holding no file, systemFile is found only if the search moves
        // past a listed folder that lacks it.
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(dir.filePath(QStringLiteral("leeg")) + QLatin1Char(':')
                                                     + dir.filePath(QStringLiteral("xdg"))));
    }
    QString systemFile() const { return dir.filePath(QStringLiteral("xdg/smoeltjes/smoeltjes.conf")); }
    QString userFile() const { return dir.filePath(QStringLiteral("config/smoeltjes.conf")); }

    // The school's defaults read as the game reads them at its start, and what it said.
    SystemDefaults read()
    {
        // Made just before the read and asked right after, so said holds what that one read wrote
        // to stderr.
        StderrCapture err;
        SystemDefaults defaults = SystemDefaults::forThisMachine();
        said = err.lines();
        return defaults;
    }

    // Removed with its contents when the Machine goes, which is why cases that take away
    // permissions give the owner's back first.
    QTemporaryDir dir;
    // Stderr lines of the latest read(), replaced on each call.
    QStringList said;
};

} // namespace

class TestSystemDefaults : public QObject
{
    Q_OBJECT

private slots:
    // What the player gets from the school's file and the own file together.
    void theSchoolsFileGivesTheDefaultsAndTheLocks_data()
    {
        // system holds the school file's bytes or noFile, user the own file's bytes with empty
        // meaning none, locked the keys in the order the store must report them, lines the exact
        // count of stderr lines.
        QTest::addColumn<QByteArray>("system");
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<PlaySettings>("expected");
        QTest::addColumn<QStringList>("locked");
        QTest::addColumn<int>("lines");

        // Sets speech on and the tempo to zonder klok; ownPhotos is left to the defaults.
        const QByteArray own = "[General]\nnamen_uitspreken=true\ntempo=zonder klok\n";
        QTest::newRow("none") << noFile << QByteArray() << PlaySettings{} << QStringList() << 0;
        QTest::newRow("none, the own file") << noFile << own << PlaySettings{true, Tempo::ZonderKlok, false}
                                            << QStringList() << 0;
        // A comment line, a [General] group and a fotomap entry are accepted; eigenFotos=true
        // becomes ownPhotos true.
        QTest::newRow("set") << QByteArray("# voor groep 1 en 2\n[General]\nnamen_uitspreken=false\ntempo=rustig\n"
                                           "eigenFotos=true\nfotomap=/srv/klas/foto's\n")
                             << QByteArray() << PlaySettings{false, Tempo::Rustig, true} << QStringList() << 0;
        // Unlocked defaults give way: the own file overrides both false and rustig, so the result
        // equals the own file alone.
        QTest::newRow("user override") << QByteArray("namen_uitspreken=false\ntempo=rustig\n") << own
                                       << PlaySettings{true, Tempo::ZonderKlok, false} << QStringList() << 0;
        // tempo and eigenFotos are listed with a comma and space; the own file's tempo and its
        // eigenFotos=true are ignored, while unlocked speech still comes from it.
        QTest::newRow("locked") << QByteArray("namen_uitspreken=false\ntempo=rustig\nvergrendeld=tempo, eigenFotos\n")
                                << own + "eigenFotos=true\n" << PlaySettings{true, Tempo::Rustig, false}
                                << QStringList{QStringLiteral("tempo"), QStringLiteral("eigenFotos")} << 0;
        // A lock on a key the school file gives no value holds it at the game's own default.
        QTest::newRow("locked at the game's default") << QByteArray("vergrendeld=namen_uitspreken\n") << own
                                                      << PlaySettings{true, Tempo::ZonderKlok, false}
                                                      << QStringList{QStringLiteral("namen_uitspreken")} << 0;
        // One line for all that is wrong; what can be used is.
        QTest::newRow("values that cannot be used")
            << QByteArray("tempo=snel\nnamen_uitspreken=false\ntmpo=rustig\nfotomap=klas/foto's\n"
                          "vergrendeld=geluid,namen_uitspreken\n")
            << own << PlaySettings{false, Tempo::ZonderKlok, false} << QStringList{QStringLiteral("namen_uitspreken")}
            << 1;
        // The explicit length 34 keeps the three bytes after the embedded NUL; the file is dropped
        // whole, so neither its rustig nor its lock applies.
        QTest::newRow("damaged") << QByteArray("tempo=rustig\nvergrendeld=tempo\n\0\xff\xfe", 34) << own
                                 << PlaySettings{true, Tempo::ZonderKlok, false} << QStringList() << 1;
        // The fotomap value holds bytes that are not valid UTF-8; as with damage, nothing of the
        // file is used.
        QTest::newRow("no UTF-8") << QByteArray("tempo=rustig\nvergrendeld=tempo\nfotomap=/srv/\xe9t\xe9\n") << own
                                  << PlaySettings{true, Tempo::ZonderKlok, false} << QStringList() << 1;
    }

    void theSchoolsFileGivesTheDefaultsAndTheLocks()
    {
        QFETCH(QByteArray, system);
        QFETCH(QByteArray, user);
        QFETCH(PlaySettings, expected);
        QFETCH(QStringList, locked);
        QFETCH(int, lines);
        Machine machine;
        if (system != noFile)
            QVERIFY(writeFile(machine.systemFile(), system));
        if (!user.isEmpty())
            QVERIFY(writeFile(machine.userFile(), user));

        const SystemDefaults defaults = machine.read();
        // The count must match exactly: silent cases fail on any line, and every problem must
        // share one line.
        QCOMPARE(machine.said.size(), lines);
        // Only the first line is checked: the constant prefix, the school file's full path, then a
        // colon.
        if (lines)
            QVERIFY2(machine.said[0].startsWith(QStringLiteral("smoeltjes: instellingen van de beheerder in ")
                                                + machine.systemFile() + QStringLiteral(": ")),
                     qPrintable(machine.said[0]));
        // The store gets defaults and locks as read and lays the own file over them.
        PlaySettingsStore store(machine.userFile(), defaults.settings(), defaults.locked());
        QCOMPARE(store.load(), expected);
        QCOMPARE(store.locked(), locked);
        // isLocked is asked of every known key, so a key left off the list must also report
        // unlocked.
        for (const QString &key : SettingKeys::all)
            QCOMPARE(store.isLocked(key), locked.contains(key));

        // The player changes everything: the unlocked keys follow, the locked ones hold, and the
        // own file holds only what the player may change.
        const PlaySettings wish{!expected.speechOn, Tempo::Gewoon, !expected.ownPhotos};
        store.save(wish);
        const PlaySettings kept = store.load();
        // Per field, a lock keeps the loaded value; otherwise the saved wish comes back.
        QCOMPARE(kept.speechOn, locked.contains(SettingKeys::speech) ? expected.speechOn : wish.speechOn);
        QCOMPARE(kept.tempo, locked.contains(SettingKeys::tempo) ? expected.tempo : wish.tempo);
        QCOMPARE(kept.ownPhotos, locked.contains(SettingKeys::ownPhotos) ? expected.ownPhotos : wish.ownPhotos);
        // A fresh store over the same file must load the same, so the save reached the disk.
        QCOMPARE(PlaySettingsStore(machine.userFile(), defaults.settings(), defaults.locked()).load(), kept);
        // After the save no locked key may stand as a key= line, even where the own file had one,
        // as tempo and eigenFotos did in the locked row.
        for (const QString &key : locked)
            QVERIFY(!readFile(machine.userFile()).contains(key.toUtf8() + '='));
        if (system != noFile)
            QCOMPARE(readFile(machine.systemFile()), system);
    }

    // Whatever stands where the school's file should be, the game's own defaults and one line;
    // the file itself is left as it is.
    void aFileThatCannotBeReadGivesTheGamesDefaults_data()
    {
        QTest::addColumn<QString>("state");
        QTest::newRow("too large") << "too large";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("unreadable") << "unreadable";
        QTest::newRow("in a folder that cannot be entered") << "closed folder";
    }

    void aFileThatCannotBeReadGivesTheGamesDefaults()
    {
        QFETCH(QString, state);
        Machine machine;
        // Valid content with a lock and a photo folder, so getting none of them back shows the
        // whole file was dropped.
        QByteArray bytes = "tempo=rustig\nvergrendeld=tempo\nfotomap=/srv/klas\n";
        if (state == QLatin1String("folder")) {
            // mkpath puts a folder at the very path the file should have.
            QVERIFY(QDir().mkpath(machine.systemFile()));
        } else {
            if (state == QLatin1String("too large"))
                bytes = bytes.leftJustified(SystemDefaults::sizeLimit + 1, '\n');
            QVERIFY(writeFile(machine.systemFile(), bytes));
            if (state == QLatin1String("unreadable"))
                QVERIFY(QFile::setPermissions(machine.systemFile(), {}));
            if (state == QLatin1String("closed folder"))
                QVERIFY(QFile::setPermissions(QFileInfo(machine.systemFile()).path(), {}));
        }
        // Root reads whatever it likes: the permissions are tried as an ordinary user.
        const bool asUser = ::geteuid() == 0 && state != QLatin1String("too large") && state != QLatin1String("folder");
        if (asUser)
            ::setfsuid(65534);
        const SystemDefaults defaults = machine.read();
        // Switched back before restoring, since only root, the folder's owner, may change its
        // permissions.
        if (asUser)
            ::setfsuid(0);
        // The owner gets read, write and enter rights back in every state, so the size check below
        // and QTemporaryDir's removal can reach the file.
        QFile::setPermissions(QFileInfo(machine.systemFile()).path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                          | QFileDevice::ExeOwner);
        QCOMPARE(defaults.settings(), PlaySettings{});
        QCOMPARE(defaults.locked(), QStringList());
        QCOMPARE(defaults.photoFolder(), QString());
        QCOMPARE(machine.said.size(), 1);
        QVERIFY2(machine.said[0].endsWith(QStringLiteral("; de gewone instellingen gelden")), qPrintable(machine.said[0]));
        // A folder has no file size; elsewhere the file keeps its length, so it was neither cut
        // nor rewritten.
        if (state != QLatin1String("folder"))
            QCOMPARE(QFileInfo(machine.systemFile()).size(), bytes.size());
        QVERIFY(!QFileInfo::exists(machine.systemFile() + QStringLiteral(".kapot")));

        // Just at the limit it is still read.
        if (state == QLatin1String("too large")) {
            // Exactly sizeLimit bytes: the first byte over is refused, the limit itself is not.
            QVERIFY(writeFile(machine.systemFile(), bytes.left(SystemDefaults::sizeLimit)));
            QCOMPARE(machine.read().settings().tempo, Tempo::Rustig);
            QCOMPARE(machine.said, QStringList());
        }
    }

    // The first folder of $XDG_CONFIG_DIRS that has the file wins; relative ones do not count, and
    // without any the system's own folder is looked in.
    void theFirstFolderWithTheFileWins()
    {
        QTemporaryDir dir;
        const auto place = [&dir](const QString &folder, const QByteArray &bytes) {
            return writeFile(dir.filePath(folder + QStringLiteral("/smoeltjes/smoeltjes.conf")), bytes);
        };
        QVERIFY(place(QStringLiteral("school"), "tempo=rustig\n"));
        QVERIFY(place(QStringLiteral("distributie"), "tempo=zonder klok\n"));
        // With the temporary folder as working folder, the relative distributie entry would reach
        // a real file, whose zonder klok would show if relative entries counted.
        QVERIFY(QDir::setCurrent(dir.path()));
        // Order: relative distributie, an empty entry, leeg without the file, school, absolute
        // distributie; school is the first that counts and has the file.
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(QStringLiteral("distributie::") + dir.filePath(QStringLiteral("leeg"))
                                                     + QLatin1Char(':') + dir.filePath(QStringLiteral("school"))
                                                     + QLatin1Char(':') + dir.filePath(QStringLiteral("distributie"))));
        QCOMPARE(SystemDefaults::findFile(), dir.filePath(QStringLiteral("school/smoeltjes/smoeltjes.conf")));
        QCOMPARE(SystemDefaults::forThisMachine().settings().tempo, Tempo::Rustig);
        // With the variable empty the list falls back to /etc/xdg alone.
        qputenv("XDG_CONFIG_DIRS", "");
        QCOMPARE(SystemDefaults::configFolders(), QStringList{QStringLiteral("/etc/xdg")});
    }

    void thePhotoFolderHasTheHomeFolderExpanded_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("problem");
        // Spaces and the apostrophe stay, the trailing slash goes.
        QTest::newRow("as given") << QByteArray("fotomap=/srv/klas/foto's groep 1/") << "/srv/klas/foto's groep 1"
                                  << false;
        QTest::newRow("quoted") << QByteArray("fotomap=\"/srv/klas\"") << "/srv/klas" << false;
        // A leading ~ becomes the home folder passed to parse.
        QTest::newRow("~") << QByteArray("fotomap=~/Klas") << "/home/pupil/Klas" << false;
        QTest::newRow("~ alone") << QByteArray("fotomap=~") << "/home/pupil" << false;
        QTest::newRow("$HOME") << QByteArray("fotomap=$HOME/Klas") << "/home/pupil/Klas" << false;
        // ${HOME} is expanded even mid-path: /srv plus /home/pupil plus /Klas.
        QTest::newRow("${HOME}") << QByteArray("fotomap=/srv/${HOME}/Klas") << "/srv/home/pupil/Klas" << false;
        QTest::newRow("empty") << QByteArray("fotomap=") << QString() << false;
        // Relative paths and another user's ~juf give no folder and a problem.
        QTest::newRow("relative") << QByteArray("fotomap=Klas") << QString() << true;
        QTest::newRow("another's home") << QByteArray("fotomap=~juf/Klas") << QString() << true;
    }

    void thePhotoFolderHasTheHomeFolderExpanded()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, folder);
        QFETCH(bool, problem);
        // parse gets the bytes and the home folder directly, so no file, environment or real home
        // is involved.
        const SystemDefaults defaults = SystemDefaults::parse(line, QStringLiteral("/home/pupil"));
        QCOMPARE(defaults.photoFolder(), folder);
        QCOMPARE(defaults.problem().isEmpty(), !problem);
    }
};

QTEST_GUILESS_MAIN(TestSystemDefaults)
#include "test_system_defaults.moc"
