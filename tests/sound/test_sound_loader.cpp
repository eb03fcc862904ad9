/*
 * Checks that readWaveImage returns a file's exact bytes, or an empty array for a missing path or
 * a folder. It also checks that WaveEffects reads each effect's file from the Geluid folder at the
 * moment it plays, so later changes on disk are heard. A local RecordingPlayer keeps every image
 * it is handed instead of sounding it.
 */
#include "sound/EffectPlayer.h"
#include "sound/SoundLoader.h"
#include "sound/WaveEffects.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Appends each image in the order it was played, so a test can compare the whole sequence.
class RecordingPlayer final : public EffectPlayer
{
public:
    QList<QByteArray> played;
    void playAndWait(const QByteArray &waveImage) override { played.append(waveImage); }
};

} // namespace

class TestSoundLoader : public QObject
{
    Q_OBJECT

private slots:
    void aMissingFileGivesAnEmptyImage()
    {
        QTemporaryDir dir;
        QVERIFY(readWaveImage(dir.filePath(QStringLiteral("goed.wav"))).isEmpty());
        QVERIFY(readWaveImage(dir.path()).isEmpty()); // a folder is no sound file
    }

    // The sizes sit around a 1024-byte piece: none, part of one, exactly one, and several plus a
    // remainder.
    void theImageIsTheWholeFileByteForByte_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("empty") << 0;
        QTest::newRow("less than one piece") << 100;
        QTest::newRow("exactly one piece") << 1024;
        QTest::newRow("not a multiple of a piece") << 3 * 1024 + 77;
    }
    void theImageIsTheWholeFileByteForByte()
    {
        QFETCH(int, size);
        QTemporaryDir dir;
        QByteArray bytes(size, '\0');
        // The pattern i*7+3 makes neighbouring bytes differ, so a dropped, repeated or shifted
        // piece changes the result.
        for (int i = 0; i < size; ++i)
            bytes[i] = char(i * 7 + 3);
        QFile file(dir.filePath(QStringLiteral("fout.wav")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        QCOMPARE(readWaveImage(file.fileName()), bytes);
    }

    void eachEffectPlaysItsFileAsTheFileIsWhenPlayed()
    {
        QTemporaryDir dir;
        const AppPaths paths(dir.path());
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Geluid")));
        QFile goed(paths.sound(QStringLiteral("goed.wav")));
        QVERIFY(goed.open(QIODevice::WriteOnly));
        goed.write("GOED");
        goed.close();
        RecordingPlayer player;
        WaveEffects effects(player, paths);
        effects.play(Effect::Right);
        effects.play(Effect::Wrong);  // no fout.wav: an empty image, which plays nothing
        QCOMPARE(player.played, QList<QByteArray>({"GOED", QByteArray()}));

        // After goed.wav is copied to fout.wav and removed, Wrong must play the copied bytes and
        // Right an empty image. A cached image from the first plays would fail this.
        QFile::copy(goed.fileName(), paths.sound(QStringLiteral("fout.wav")));
        QVERIFY(QFile::remove(goed.fileName()));
        effects.play(Effect::Wrong);
        effects.play(Effect::Right);
        QCOMPARE(player.played.mid(2), QList<QByteArray>({"GOED", QByteArray()}));
    }
};

QTEST_GUILESS_MAIN(TestSoundLoader)
#include "test_sound_loader.moc"
