#include "support/SoundFixtures.h"

#include "audio/AudioDevice.h"
#include "audio/SdlEffectPlayer.h"
#include "audio/SdlMusicPlayer.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Sound really comes out: SDL's disk driver writes the mixed output (16-bit samples) to a file,
// in real time, and the test looks at how loud it got.
class TestRealAudio : public QObject
{
    Q_OBJECT

    // Far above dither or rounding noise; a soft piano note reaches some thousands.
    static constexpr int Audible = 1000;

    QString outputPath() const { return m_dir.filePath(QStringLiteral("uit.raw")); }
    qint64 written() const { return QFileInfo(outputPath()).size(); }

    // Waits until the output since `from` gets loud, or the time runs out; gives the peak.
    int waitForSound(qint64 from, int withinMs) const
    {
        QElapsedTimer clock;
        clock.start();
        int loudest = 0;
        while (clock.elapsed() < withinMs) {
            QTest::qSleep(50);
            loudest = fixtures::peak(outputPath(), from);
            if (loudest > Audible)
                break;
        }
        qInfo("peak %d after %lld ms", loudest, clock.elapsed());
        return loudest;
    }

private slots:
    void initTestCase()
    {
        if (SdlMusicPlayer::soundFontPath().isEmpty())
            QSKIP("no General MIDI soundfont installed");
        QVERIFY(m_dir.isValid());
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(outputPath()));
        m_device = std::make_unique<AudioDevice>(QByteArray{}); // disk or nothing
        m_music = std::make_unique<SdlMusicPlayer>(*m_device);
        m_effects = std::make_unique<SdlEffectPlayer>(*m_device);
        QVERIFY(m_device->ensureOpen());
    }

    void aTunePlaysThroughTheSoundFont()
    {
        const QString tune = m_dir.filePath(QStringLiteral("deuntje.mid"));
        QVERIFY(fixtures::writeFile(tune, fixtures::midi({60, 64, 67, 72})));
        QCOMPARE(fixtures::peak(outputPath()), 0); // nothing before the tune
        const qint64 start = written();
        m_music->setFile(tune);
        m_music->setPlayCount(1);
        m_music->play();
        QCOMPARE(m_music->playState(), MusicPlayer::Playing);
        QVERIFY(waitForSound(start, 10000) > Audible);
    }

    void stopSilencesTheTune()
    {
        m_music->stop();
        QCOMPARE(m_music->playState(), MusicPlayer::Stopped);
        QTest::qSleep(150); // let what was mixed before the stop drain out
        const qint64 from = written();
        QTest::qSleep(150);
        QVERIFY(written() > from);
        QCOMPARE(fixtures::peak(outputPath(), from), 0);
    }

    void anEffectPlaysThroughTheMixer()
    {
        const qint64 from = written();
        m_effects->playAndWait(fixtures::wave(300));
        const int loudest = waitForSound(from, 10000);
        QVERIFY(loudest > Audible);
    }

    void cleanupTestCase()
    {
        m_effects.reset();
        m_music.reset();
        m_device.reset();
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<AudioDevice> m_device;
    std::unique_ptr<SdlMusicPlayer> m_music;
    std::unique_ptr<SdlEffectPlayer> m_effects;
};

QTEST_GUILESS_MAIN(TestRealAudio)
#include "test_real_audio.moc"
