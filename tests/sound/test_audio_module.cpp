/*
 * Tests AudioModule, which loads its backend module at the first call that needs sound. Setters,
 * stop, queries and playing empty bytes leave the module unloaded, while playing a tune, preparing
 * speech or starting the recorder loads it. Each test checks loadedBackend before and after that
 * first call. The last test plays a game with a module that is missing, is not a library, or lacks
 * the entry point, and expects the game to work without sound and to print one message.
 */
#include "support/SoundFixtures.h"

#include "core/AppPaths.h"
#include "sound/AudioModule.h"
#include "sound/Music.h"

#include "robustness/GameDriver.h"

#include <QLibraryInfo>
#include <QTest>

namespace {

using Way = robust::ProgramFolder::Way;

// The built program's runtime folder, so the real module and tunes are the ones used.
const AppPaths builtProgram{QStringLiteral(SMOELTJES_RUNTIME_DIR)};

} // namespace

class TestAudioModule : public QObject
{
    Q_OBJECT

private slots:
    void theBuiltModuleIsLoadedByTheFirstTuneAndGetsWhatWasSetBefore()
    {
        AudioModule audio(builtProgram.audioModule());
        MusicPlayer &music = audio.music();
        music.setFile(builtProgram.tune(QStringLiteral("cooleys.mid")));
        music.setPlayCount(3);
        music.stop();
        // Playing empty bytes must not load the module either.
        audio.effects().playAndWait(QByteArray());
        QCOMPARE(music.playState(), MusicPlayer::Stopped);
        QVERIFY(!audio.loadedBackend());

        StderrCapture err;
        // The first play loads the module, which must then use the file and play count that were
        // set earlier. stderr must not report that the tune cannot be played.
        music.play();
        const QStringList said = err.lines();
        QVERIFY(audio.loadedBackend());
        QVERIFY2(!said.join('\n').contains(QStringLiteral("niet te spelen")), qPrintable(said.join('\n')));
        QCOMPARE(music.playState(), MusicPlayer::Playing);
        music.stop();
        QCOMPARE(music.playState(), MusicPlayer::Stopped);
        audio.effects().playAndWait(fixtures::wave(20));
    }

    void speechLoadsTheModuleToPrepareOrSayButNeverToStopHoldOrAsk()
    {
        AudioModule audio(builtProgram.audioModule());
        Speech &speech = audio.speech();
        speech.stop();
        speech.holdMusicDown(true);
        speech.useRecordings({{QStringLiteral("Sander"), QStringLiteral("/geen/Sander.wav")}});
        QVERIFY(!speech.speaking());
        QVERIFY(!audio.loadedBackend());
        // prepare is the first call that loads the module. The stop, holdMusicDown and
        // useRecordings calls before it do not.
        speech.prepare({QStringLiteral("Sander")});
        QVERIFY(audio.loadedBackend());
        speech.say(QStringLiteral("Sander"));
        QVERIFY(speech.speaking());
        speech.stop();
        QVERIFY(!speech.speaking());
        speech.holdMusicDown(false);
    }

    // The dummy driver (the tests' own, and the one the game falls back to without a sound card)
    // records only silence: that is no microphone.
    void theRecorderLoadsTheModuleOnlyToStartAndTheDummyDriverIsNoMicrophone()
    {
        AudioModule audio(builtProgram.audioModule());
        VoiceRecorder &recorder = audio.recorder();
        recorder.stop();
        QVERIFY(!recorder.recording());
        QVERIFY(recorder.take().samples.empty());
        QVERIFY(!audio.loadedBackend());
        // start is the only recorder call that loads the module. With the dummy driver it returns
        // NoMicrophone and does not record.
        QCOMPARE(recorder.start(), VoiceRecorder::Start::NoMicrophone);
        QVERIFY(audio.loadedBackend());
        QVERIFY(!recorder.recording());
    }

    void withoutItsModuleTheGamePlaysSilentlyAndSaysSoOnce_data()
    {
        QTest::addColumn<QString>("module");
        QTest::newRow("missing") << QStringLiteral("missing");
        QTest::newRow("not a library") << QStringLiteral("text");
        QTest::newRow("a library without the entry point")
            << QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Test.so.6");
    }
    void withoutItsModuleTheGamePlaysSilentlyAndSaysSoOnce()
    {
        QFETCH(QString, module);
        robust::ProgramFolder folder{Way::Link, Way::Link, Way::Copy};
        QVERIFY(folder.isValid());
        // An empty score file, so the game starts with ten empty slots.
        QVERIFY(robust::writeFile(folder.scoreFile(), ScoreFile::serialize(TopTien{})));
        // The missing row uses the folder's module path without creating anything there. The text
        // row writes a plain text file at that path.
        if (module == QLatin1String("missing"))
            module = folder.paths().audioModule();
        else if (module == QLatin1String("text"))
            QVERIFY(robust::writeFile(module = folder.paths().audioModule(), "geen bibliotheek\n"));

        AudioModule audio(module);
        Music music(audio.music(), folder.paths());
        robust::GameDriver game(folder.paths(), audio.effects(), music);
        StderrCapture err;
        game.startGame(QStringLiteral("Anna"), 4);
        game.answer(true);
        game.answer(false);
        game.button(QStringLiteral("imgMuziek"))->click();
        game.button(QStringLiteral("imgMuziek"))->click();
        const QStringList said = err.lines();

        // One right answer and one wrong answer give one point: the game goes on without sound.
        QCOMPARE(game.model().punten(), 1);
        QVERIFY(!audio.loadedBackend());
        QCOMPARE(audio.music().playState(), MusicPlayer::Stopped);
        // Starting a game, answering twice and toggling music twice must print exactly one
        // message, no more.
        QVERIFY2(said.size() == 1 && said[0].startsWith(QStringLiteral("smoeltjes: geen geluid mogelijk")),
                 qPrintable(said.join('\n')));
    }
};

QTEST_MAIN(TestAudioModule)
#include "test_audio_module.moc"
