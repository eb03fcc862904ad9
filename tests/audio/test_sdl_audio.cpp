/*
 * Exercises the SDL-backed AudioDevice, SdlEffectPlayer and SdlMusicPlayer against whatever driver
 * SDL_AUDIODRIVER names, timing each call and capturing stderr. The players share one AudioDevice
 * passed by reference, so the device must outlive them; in each test it is declared first. The
 * device opens lazily: setting a file, stopping or playing an empty image leaves it closed, and
 * the first real wave or an ensureOpen call opens it. Broken waves and tunes must return within
 * seconds and write at most one stderr line. When drivers fail, play calls must not wait and the
 * device must report one line. DriverInEnvironment scopes the driver variable to one test, and
 * reachesState waits for asynchronous state changes.
 */
#include "support/SoundFixtures.h"

#include "audio/AudioDevice.h"
#include "audio/SdlEffectPlayer.h"
#include "audio/SdlMusicPlayer.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <csignal>


namespace {

// Sets SDL_AUDIODRIVER for one test and puts back what the test runner had set.
class DriverInEnvironment
{
public:
    // Reads the runner's value before overwriting it; qgetenv gives an empty array when the
    // variable was unset, so the destructor then leaves it set but empty rather than unset.
    explicit DriverInEnvironment(const QByteArray &driver)
        : m_saved(qgetenv("SDL_AUDIODRIVER"))
    {
        qputenv("SDL_AUDIODRIVER", driver);
    }
    ~DriverInEnvironment() { qputenv("SDL_AUDIODRIVER", m_saved); }
    // Copies are deleted so exactly one object puts the saved value back.
    DriverInEnvironment(const DriverInEnvironment &) = delete;
    DriverInEnvironment &operator=(const DriverInEnvironment &) = delete;

private:
    QByteArray m_saved;
};

// Polls until the player reports the state, or the time runs out.
bool reachesState(const MusicPlayer &player, int state, int withinMs)
{
    QElapsedTimer clock;
    clock.start();
    // The state is checked before the clock, so a player already in the state passes even with a
    // zero limit; otherwise this polls every 10 ms until withinMs has passed.
    while (player.playState() != state) {
        if (clock.elapsed() > withinMs)
            return false;
        QTest::qSleep(10);
    }
    return true;
}

} // namespace

class TestSdlAudio : public QObject
{
    Q_OBJECT

private slots:
    void nothingIsOpenedBeforeTheFirstSoundOrTune()
    {
        AudioDevice device;
        SdlEffectPlayer effects(device);
        SdlMusicPlayer music(device);
        // This file is never written, so the device must stay closed even though a file and a play
        // count are set.
        music.setFile(m_dir.filePath(QStringLiteral("deuntje.mid")));
        music.setPlayCount(3);
        QCOMPARE(music.playState(), MusicPlayer::Stopped);
        music.stop();
        // An empty image is dropped without opening the device; only the wave on the next line
        // opens it.
        effects.playAndWait(QByteArray());
        QVERIFY(!device.isOpen());
        effects.playAndWait(fixtures::wave(10));
        QVERIFY(device.isOpen());
    }

    void theSessionCanStillStopTheGameOnceAudioIsOpen()
    {
        // As in the program, nothing handles these signals before the device opens.
        const int stopSignals[2] = {SIGTERM, SIGINT};
        // The test library's handlers are swapped for SIG_DFL and kept, so the check below sees
        // only what opening the device installs; they are put back before QVERIFY so a failure
        // cannot leave them at default.
        struct sigaction testLibHandlers[2] {};
        struct sigaction defaultAction {};
        defaultAction.sa_handler = SIG_DFL;
        for (int i = 0; i < 2; ++i)
            QCOMPARE(sigaction(stopSignals[i], &defaultAction, &testLibHandlers[i]), 0);
        bool stillDefault = true;
        {
            AudioDevice device;
            QVERIFY(device.ensureOpen());
            for (int signal : stopSignals) {
                struct sigaction after {};
                sigaction(signal, nullptr, &after);
                // Folds both signals into one flag, so either one gaining a handler fails the
                // test.
                stillDefault = stillDefault && after.sa_handler == SIG_DFL;
            }
        }
        for (int i = 0; i < 2; ++i)
            sigaction(stopSignals[i], &testLibHandlers[i], nullptr);
        QVERIFY(stillDefault);
    }

    void aRealWaveIsPlayedToItsEnd()
    {
        AudioDevice device;
        SdlEffectPlayer effects(device);
        QVERIFY(device.ensureOpen());
        QElapsedTimer clock;
        clock.start();
        // A 300 ms wave: the 250 ms lower bound allows for timer slack while still proving
        // playAndWait blocked.
        effects.playAndWait(fixtures::wave(300));
        const qint64 took = clock.elapsed();
        // Waited for the sound; the upper bound only catches a hang.
        QVERIFY2(took >= 250 && took < 10000, QByteArray::number(took) + " ms");
    }

    void aBrokenWaveReturnsPromptlyAndQuietly_data()
    {
        QTest::addColumn<QByteArray>("image");
        QByteArray garbage(4000, '\0');
        for (int i = 0; i < garbage.size(); ++i)
            garbage[i] = char((i * 131 + 7) % 251);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("garbage") << garbage;
        QTest::newRow("RIFF and nothing more") << QByteArray("RIFF");
        QTest::newRow("header alone") << fixtures::wave(0);
        QTest::newRow("cut file: a second claimed, 50 ms there") << fixtures::wave(50, 1000);
    }
    void aBrokenWaveReturnsPromptlyAndQuietly()
    {
        QFETCH(QByteArray, image);
        AudioDevice device;
        QVERIFY(device.ensureOpen());
        SdlEffectPlayer effects(device);
        QElapsedTimer clock;
        StderrCapture err;
        clock.start();
        effects.playAndWait(image);
        const qint64 took = clock.elapsed();
        const auto lines = err.lines();
        QVERIFY2(took < 10000, QByteArray::number(took) + " ms"); // no hang
        QVERIFY2(lines.size() <= 1, qPrintable(lines.join('\n')));
    }

    void aMissingOrDamagedTuneIsSilentAndTheNextTunePlays_data()
    {
        QTest::addColumn<QByteArray>("tune");
        QTest::addColumn<int>("stderrLines");
        QTest::newRow("missing") << QByteArray() << 1;
        // The length is passed explicitly so the embedded zero bytes stay in the 26-byte image.
        QTest::newRow("garbage") << QByteArray("MThd\0\0\0\6 nonsense follows", 26) << 1;
        QTest::newRow("cut after the header")
            << fixtures::midi({60, 64, 67}).left(30) << 0;
    }
    void aMissingOrDamagedTuneIsSilentAndTheNextTunePlays()
    {
        QFETCH(QByteArray, tune);
        QFETCH(int, stderrLines);
        if (SdlMusicPlayer::soundFontPath().isEmpty())
            QSKIP("no General MIDI soundfont installed");
        const QString badPath = m_dir.filePath(QStringLiteral("kapot.mid"));
        // Removing first makes the null-tune row a truly missing file rather than one left by an
        // earlier row.
        QFile::remove(badPath);
        if (!tune.isNull())
            QVERIFY(fixtures::writeFile(badPath, tune));
        const QString goodPath = m_dir.filePath(QStringLiteral("goed.mid"));
        QVERIFY(fixtures::writeFile(goodPath, fixtures::midi({60, 64, 67, 72})));

        AudioDevice device;
        QVERIFY(device.ensureOpen());
        SdlMusicPlayer music(device);
        music.setFile(badPath);
        StderrCapture err;
        QElapsedTimer clock;
        clock.start();
        music.play();
        // The second play on the same bad file must add no stderr line, which stderrLines checks.
        music.play(); // a second try says nothing new
        QVERIFY2(clock.elapsed() < 10000, QByteArray::number(clock.elapsed()) + " ms"); // no hang
        // The player may settle to Stopped after play returns, so the state is polled instead of
        // compared once.
        QVERIFY(reachesState(music, MusicPlayer::Stopped, 10000));
        const auto lines = err.lines();
        QVERIFY2(lines.size() <= stderrLines, qPrintable(lines.join('\n')));

        music.setFile(goodPath);
        music.play();
        QCOMPARE(music.playState(), MusicPlayer::Playing);
        music.stop();
        QCOMPARE(music.playState(), MusicPlayer::Stopped);
    }

    void withoutAnyDeviceEverythingIsSilent()
    {
        DriverInEnvironment driver("geen-zo-een-stuurprogramma");
        // Both the environment driver and the constructor's driver are unusable, so no driver can
        // open.
        AudioDevice device("ook-geen-stuurprogramma");
        SdlEffectPlayer effects(device);
        SdlMusicPlayer music(device);
        const QString tunePath = m_dir.filePath(QStringLiteral("stil.mid"));
        QVERIFY(fixtures::writeFile(tunePath, fixtures::midi({60})));
        music.setFile(tunePath);

        StderrCapture err;
        QElapsedTimer clock;
        clock.start();
        music.play();
        effects.playAndWait(fixtures::wave(500));
        music.play();
        const qint64 took = clock.elapsed();
        const auto lines = err.lines();

        QVERIFY(!device.isOpen());
        QCOMPARE(music.playState(), MusicPlayer::Stopped);
        music.stop();
        // Silent means not waiting: waiting for the 500 ms sound would take longer than this.
        QVERIFY2(took < 450, QByteArray::number(took) + " ms");
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().contains(QStringLiteral("stil verder")), qPrintable(lines.first()));
    }

    void aFailingDriverFallsBackToSilentPlayingWithOneLine()
    {
        DriverInEnvironment driver("geen-zo-een-stuurprogramma");
        StderrCapture err;
        {
            AudioDevice device;
            QVERIFY(device.ensureOpen());
            // The second call must neither reopen nor print, which the single expected line below
            // confirms.
            QVERIFY(device.ensureOpen()); // opened once, said once
        }
        const auto lines = err.lines();
        QCOMPARE(lines, QStringList({"smoeltjes: geen geluidskaart gevonden, het spel speelt stil verder"}));

        // The fallback ends with its device: the next one without a fallback finds no driver.
        StderrCapture again;
        AudioDevice next(QByteArray{});
        QVERIFY(!next.ensureOpen());
        // Failing outright still reports exactly one line, like the fallback did.
        QCOMPARE(again.lines().size(), 1);
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestSdlAudio)
#include "test_sdl_audio.moc"
