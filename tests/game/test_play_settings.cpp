/*
 * Checks PlaySettingsStore, which loads, saves, parses and serializes a PlaySettings record kept
 * in one settings file. The tests spoil the file in several ways, make it far too large, or write
 * it by hand in QSettings INI form. Load must then fall back to the defaults, and a save's choices
 * must come back from later loads of the same store during the run. couldNotKeep() must report
 * whether a save reached the disk.
 */
#include "game/PlaySettings.h"

#include "support/AsOrdinaryUser.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Differs from the defaults in all three fields, so a load that fell back to the defaults can
// never pass for it.
const PlaySettings chosen{false, Tempo::Rustig, true};

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Succeeds only when every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestPlaySettings : public QObject
{
    Q_OBJECT

private slots:
    // Whatever state the file is in, the choices of this run hold for the run; whether they will
    // be there next time is told.
    void theRunsChoicesHoldWhateverTheFile_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("kept");
        QTest::newRow("a folder where the file should be") << "folder" << false;
        QTest::newRow("a file that cannot be read") << "unreadable" << true;
        QTest::newRow("in a folder that cannot be written") << "read-only folder" << false;
        QTest::newRow("a FIFO where the file should be") << "fifo" << true;
    }

    void theRunsChoicesHoldWhateverTheFile()
    {
        QFETCH(QString, state);
        QFETCH(bool, kept);
        QTemporaryDir dir;
        // 0x7777 sets every read, write and execute flag of QFileDevice::Permissions on the
        // folder, so the setup can create whatever this row needs.
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777)));
        const QString path = dir.filePath(QStringLiteral("smoeltjes.conf"));
        const QByteArray before = PlaySettingsStore::serialize(PlaySettings{true, Tempo::ZonderKlok, false});
        if (state == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path));
        } else if (state == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0666), 0);
        } else {
            QVERIFY(writeFile(path, before));
            if (state == QLatin1String("unreadable"))
                QVERIFY(QFile::setPermissions(path, {}));
            else
                QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                              | QFileDevice::ReadOther | QFileDevice::ExeOther));
        }

        const auto tryIt = [&] {
            AsOrdinaryUser user;
            PlaySettingsStore store(path);
            const PlaySettings read = store.load();
            // Only the read-only folder still yields the earlier file's contents; every other
            // state loads the defaults.
            QCOMPARE(read, state == QLatin1String("read-only folder") ? PlaySettingsStore::parse(before) : PlaySettings{});
            QVERIFY(!store.couldNotKeep());
            store.save(chosen);
            // The kept column decides this: a folder in the file's place or a read-only folder
            // cannot keep the save, while the unreadable file and the FIFO rows expect it kept.
            QCOMPARE(store.couldNotKeep(), !kept);
            QCOMPARE(store.load(), chosen);
            QCOMPARE(store.load(), chosen);  // and again, as at every look at the photo folder
            if (kept)
                QCOMPARE(PlaySettingsStore(path).load(), chosen);
        };
        tryIt();
        if (state == QLatin1String("read-only folder"))
            QCOMPARE(readFile(path), before);
        // All permissions are restored so QTemporaryDir can remove the folder.
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777)));
    }

    // 100 MB of noise: set aside unread, the defaults used, and what is saved next holds the
    // game's keys only.
    void anOversizedFileIsSetAsideUnread()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("smoeltjes.conf"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QByteArray block(1024 * 1024, '\0');
            // The fixed seed makes the noise the same on every run. One hundred 1 MiB blocks give
            // exactly 100 MiB.
            QRandomGenerator noise(7);
            for (int i = 0; i < 100; ++i) {
                noise.fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
                // Now and then something that reads like a setting.
                block.replace(4096, 24, "\n[General]\ntempo=rustig\n");
                QCOMPARE(file.write(block), block.size());
            }
        }
        QElapsedTimer clock;
        clock.start();
        PlaySettingsStore store(path);
        QCOMPARE(store.load(), PlaySettings{});
        // Loading must take under two seconds, which rules out parsing the whole file.
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
        QVERIFY(!QFileInfo::exists(path));
        // The file is moved aside under the .kapot suffix with its full size intact, not read or
        // cut.
        QCOMPARE(QFileInfo(path + QStringLiteral(".kapot")).size(), 100LL * 1024 * 1024);

        store.save(chosen);
        QVERIFY(!store.couldNotKeep());
        QCOMPARE(readFile(path), PlaySettingsStore::serialize(chosen));
        QCOMPARE(PlaySettingsStore(path).load(), chosen);

        // Just at the limit it is still read.
        QVERIFY(writeFile(path, PlaySettingsStore::serialize(chosen).leftJustified(PlaySettingsStore::sizeLimit, '\n')));
        QCOMPARE(PlaySettingsStore(path).load(), chosen);
    }

    void theFileReadsAsQSettingsWroteIt()
    {
        // Keys may come in any order. namen_uitspreken fills the first field and eigenFotos the
        // third.
        QCOMPARE(PlaySettingsStore::parse("[General]\neigenFotos=true\nnamen_uitspreken=false\ntempo=zonder klok\n"),
                 (PlaySettings{false, Tempo::ZonderKlok, true}));
        // Only the [General] section counts. CRLF line ends, spaces around the equals sign and a
        // quoted value are still accepted, and missing keys keep their defaults.
        QCOMPARE(PlaySettingsStore::parse("[Venster]\ntempo=rustig\n[General]\r\n tempo = \"rustig\" \r\n"),
                 (PlaySettings{true, Tempo::Rustig, false}));
        for (const PlaySettings &settings : {PlaySettings{}, chosen, PlaySettings{true, Tempo::ZonderKlok, true}})
            QCOMPARE(PlaySettingsStore::parse(PlaySettingsStore::serialize(settings)), settings);
    }
};

QTEST_GUILESS_MAIN(TestPlaySettings)
#include "test_play_settings.moc"
