/*
 * Checks Music by comparing the list of calls a RecordingPlayer logs as strings, such as "setFile
 * <path>", against expected sequences. Tunes are numbered 1 to 8, and each has a file name and a
 * caption. Music is given either inGeluid or an AppPaths over a temporary program folder to turn
 * file names into paths. The tests cover the on/off switch, which reads the play state once or
 * twice, choosing a tune from a number typed as text, the start tune, and the startUp sequence
 * that chains them.
 */
#include "core/AppPaths.h"
#include "sound/Music.h"

#include "support/RecordingMusicPlayer.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Serves as Music's path source in most tests, so expected paths are fixed strings and no tune
// file has to exist.
QString inGeluid(const QString &fileName)
{
    return QStringLiteral("/spel/Geluid/") + fileName;
}

} // namespace

class TestMusic : public QObject
{
    Q_OBJECT

private slots:
    void eachNumberHasItsTune_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("caption");
        // Tune 8 has a file but an empty caption. Numbers 0, 9 and -1 give an empty file name,
        // path and caption.
        QTest::newRow("1") << 1 << "wilucome.mid" << "Iers deuntje 1";
        QTest::newRow("2") << 2 << "ballet.mid" << "kleine symfonie";
        QTest::newRow("3") << 3 << "highreel.mid" << "Iers deuntje 3";
        QTest::newRow("4") << 4 << "furelise2.mid" << "piano-muziek";
        QTest::newRow("5") << 5 << "duits.mid" << "even dansen ?";
        QTest::newRow("6") << 6 << "singingrain.mid" << "regendansje";
        QTest::newRow("7") << 7 << "pipeswed.mid" << "Iers deuntje 2";
        QTest::newRow("8 (start tune)") << 8 << "cooleys.mid" << "";
        QTest::newRow("0") << 0 << "" << "";
        QTest::newRow("9") << 9 << "" << "";
        QTest::newRow("negative") << -1 << "" << "";
    }
    void eachNumberHasItsTune()
    {
        QFETCH(int, number);
        QFETCH(QString, fileName);
        QFETCH(QString, caption);
        RecordingPlayer player;
        Music music(player, inGeluid);
        QCOMPARE(Music::tuneFileName(number), fileName);
        // A number without a file must give an empty path, not the folder prefix alone.
        QCOMPARE(music.tunePath(number), fileName.isEmpty() ? QString() : inGeluid(fileName));
        QCOMPARE(Music::tuneCaption(number), caption);
    }

    // Writes an empty ballet.mid under Geluid in a temporary folder; tune 2 must then resolve to
    // that file's full path through AppPaths.
    void tunesAreFoundInGeluidBesideTheProgram()
    {
        QTemporaryDir programDir;
        QVERIFY(QDir(programDir.path()).mkpath(QStringLiteral("Geluid")));
        QFile tune(programDir.filePath(QStringLiteral("Geluid/ballet.mid")));
        QVERIFY(tune.open(QIODevice::WriteOnly));
        tune.close();
        RecordingPlayer player;
        Music music(player, AppPaths(programDir.path()));
        QCOMPARE(music.tunePath(2), tune.fileName());
    }

    // Each states entry is what playState returns on successive looks. Playing stops after one
    // look. Any other first state leads to a second look, and play follows only if that second
    // look is Stopped. The values 1 and 3 are raw states outside the named ones.
    void theSwitchActsOnThePlayState_data()
    {
        QTest::addColumn<QList<int>>("states");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("playing: stops")
            << QList<int>{MusicPlayer::Playing} << QStringList{"playState", "stop"};
        QTest::newRow("stopped: looks again and plays")
            << QList<int>{MusicPlayer::Stopped, MusicPlayer::Stopped}
            << QStringList{"playState", "playState", "play"};
        QTest::newRow("another state: left alone")
            << QList<int>{1, 1} << QStringList{"playState", "playState"};
        QTest::newRow("stopped, then playing on the second look: left alone")
            << QList<int>{MusicPlayer::Stopped, MusicPlayer::Playing}
            << QStringList{"playState", "playState"};
        QTest::newRow("another state, then stopped on the second look: plays")
            << QList<int>{3, MusicPlayer::Stopped} << QStringList{"playState", "playState", "play"};
    }
    void theSwitchActsOnThePlayState()
    {
        QFETCH(QList<int>, states);
        QFETCH(QStringList, calls);
        RecordingPlayer player;
        player.scriptedStates = states;
        Music music(player, inGeluid);
        music.muziekAanUit();
        QCOMPARE(player.calls, calls);
    }

    // For text that is not a whole number from 1 to 8, no setFile is logged, so the player keeps
    // whatever file it had. The stop, the count of 20 and the play still happen.
    void choosingPlaysTheChosenTuneTwentyTimes_data()
    {
        QTest::addColumn<QString>("numberText");
        QTest::addColumn<QStringList>("calls");
        const QStringList keepsTheFile{"stop", "setPlayCount 20", "play"};
        QTest::newRow("1") << "1"
                           << QStringList{"stop", "setFile " + inGeluid("wilucome.mid"),
                                          "setPlayCount 20", "play"};
        QTest::newRow("8") << "8"
                           << QStringList{"stop", "setFile " + inGeluid("cooleys.mid"),
                                          "setPlayCount 20", "play"};
        QTest::newRow("0: file unchanged") << "0" << keepsTheFile;
        QTest::newRow("9: file unchanged") << "9" << keepsTheFile;
        QTest::newRow("-3: file unchanged") << "-3" << keepsTheFile;
        QTest::newRow("empty: file unchanged") << "" << keepsTheFile;
        QTest::newRow("not a number: file unchanged") << "drie" << keepsTheFile;
        QTest::newRow("fraction: file unchanged") << "2.5" << keepsTheFile;
    }
    void choosingPlaysTheChosenTuneTwentyTimes()
    {
        QFETCH(QString, numberText);
        QFETCH(QStringList, calls);
        RecordingPlayer player;
        Music music(player, inGeluid);
        music.setMusicNumberText(numberText);
        // The text is stored as given, even when it does not parse as a tune number.
        QCOMPARE(music.musicNumberText(), numberText);
        music.kiesMuziek();
        QCOMPARE(player.calls, calls);
    }

    // The number text starts as "7", so choosing with nothing set plays tune 7.
    void theNumberStartsAtSevenSoChoosingFirstPlaysPipeswed()
    {
        RecordingPlayer player;
        player.state = MusicPlayer::Playing; // stops whatever was playing
        Music music(player, inGeluid);
        QCOMPARE(music.musicNumberText(), QStringLiteral("7"));
        music.kiesMuziek();
        QCOMPARE(player.calls, (QStringList{"stop", "setFile " + inGeluid("pipeswed.mid"),
                                            "setPlayCount 20", "play"}));
    }

    // Unlike choosing, starting neither stops first nor sets a play count.
    void theStartTuneIsPlayedWithoutSettingACount()
    {
        RecordingPlayer player;
        Music music(player, inGeluid);
        music.startMuziek();
        QCOMPARE(player.calls, (QStringList{"setFile " + inGeluid("cooleys.mid"), "play"}));
    }

    // Trace: the start tune is set and played, so the state is Playing. The first switch sees
    // Playing and stops. The second switch sees Stopped twice and plays, leaving the player
    // Playing.
    void theStartSequenceStopsAndPlaysAgain()
    {
        RecordingPlayer player;
        Music music(player, inGeluid);
        music.startUp();
        QCOMPARE(player.calls,
                 (QStringList{"setFile " + inGeluid("cooleys.mid"), "play",
                              "playState", "stop",
                              "playState", "playState", "play"}));
        QCOMPARE(player.state, MusicPlayer::Playing);
    }
};

QTEST_GUILESS_MAIN(TestMusic)
#include "test_music.moc"
