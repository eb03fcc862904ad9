/*
 * Drives BoardModel through whole turns with fake speech, sound effects and a test clock, to check
 * what is said and when. Fixture puts every utterance, sound and message into one log and steps
 * the names by hand through nameTick. TimedBoard uses a voice whose utterances take time on the
 * test clock, and replays the memorise phase by polling the way the board's timers would. A turn
 * begins with start, and its names begin only once facesShown reports the faces on screen. The
 * tests cover the order of a spoken turn, the gaps between names and how long faces stay, a
 * covered board, the separate speech and sound switches, the tempos, and choices read back from a
 * settings folder.
 */
#include "game/BoardModel.h"
#include "scores/ScoreStore.h"

#include "support/BoardServices.h"
#include "support/NamedFaces.h"
#include "support/RecordingSpeech.h"
#include "support/TimedSpeech.h"
#include "support/WindowStandIn.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A board whose sounds, speech and messages all land in one log, over a folder of its own (the
// kept settings included).
struct Fixture : BoardServices<RecordingSpeech>
{
    // An empty folder gives the services no settings folder of their own. The board is built first
    // because WindowStandIn holds a reference to it, and startUp runs last so its output reaches
    // the log.
    explicit Fixture(BoardConfig config = BoardConfig::fourFaces(), const QString &folder = {})
        : BoardServices(folder, 0.37)
    {
        board = std::make_unique<BoardModel>(config, services());
        feedback = std::make_unique<WindowStandIn>(*board, &log);
        board->startUp();
    }

    QStringList names() const
    {
        QStringList list;
        // Names are listed in place order, which is the order they are spoken.
        for (int i = 0; i < board->config().faceCount; ++i)
            list.append(board->place(i).name);
        return list;
    }
    int optionShowing(const QString &name) const
    {
        // Returns -1 when the name is not among the shown option captions.
        for (int i = 0; i < BoardModel::optionCount; ++i) {
            if (board->optionCaption(i) == name)
                return i;
        }
        return -1;
    }
    // The faces are on screen, then each name is heard to its end and the next one follows a step
    // later, the mark following the speech; a second after the last name the names are done.
    void speakAllNames()
    {
        // Only calls facesShown while the board still waits for it, so a test that already called
        // it can use this helper too.
        if (board->awaitingFaces())
            board->facesShown();
        for (int place = 1; place < board->config().faceCount; ++place) {
            QVERIFY(board->namesTimerRunning());
            // Marking the voice as silent lets the first tick see that the current name has ended.
            // The second tick, one step later, moves the mark to the next place.
            speech.speakingNow = false;
            board->nameTick();
            clock.advance(board->nameStepInterval());
            board->nameTick();
            QCOMPARE(board->spokenPlace(), place);
        }
        speech.speakingNow = false;
        board->nameTick();
        // After the last name the mark leaves every place (-1). The names timer stops only once
        // afterLastNameMilliseconds has also passed.
        QCOMPARE(board->spokenPlace(), -1);
        clock.advance(NameCaller::afterLastNameMilliseconds);
        board->nameTick();
        QVERIFY(!board->namesTimerRunning());
    }

    std::unique_ptr<BoardModel> board;
    std::unique_ptr<WindowStandIn> feedback;
};

// Photos of a class: the long names of teachers and family, short children's names, and both.
const QStringList classNames = {"Tante Marie-Louise", "Meester Abdelkader", "Juffrouw Annemarie", "Oom Bartholomeus",
                                "Mevrouw Kloosterman", "Meneer Wijnberg", "Juf Esmeralda", "Opa Maximiliaan"};
const QStringList shortNames = {"Jan", "Pim", "Eva", "Bo", "Sem", "Noor", "Ali", "Fee"};
const QStringList mixedNames = {"Bo", "Tante Marie-Louise", "Eva", "Meester Abdelkader", "Sem", "Juf Esmeralda", "Ali",
                                "Noor"};

// A board of named photos whose voice takes time on the test's clock.
struct TimedBoard : BoardServices<TimedSpeech>
{
    TimedBoard(BoardConfig config, const QStringList &names, Tempo tempo, bool speechOn)
        : BoardServices({}, 0.37)
        , faces(names)
    {
        // The voice's clock is set before the board is built, so every utterance is timed on the
        // same clock as the board.
        speech.clock = &clock;
        board = std::make_unique<BoardModel>(config, services());
        board->setFaceSource(&faces);
        board->setTempo(tempo);
        board->setSpeechOn(speechOn);
        board->startUp();
        board->start();
    }

    // Plays the memorise phase from the faces' showing as the board's timers would, on the test's
    // clock; how long it lasted.
    qint64 memorise()
    {
        board->facesShown();
        const qint64 from = clock.now;
        const qint64 due = from + board->memoriseRemaining();
        // Polls every pollMilliseconds until the phase changes, with a 120 s cap. Under a tempo
        // without a clock, the loop therefore returns after two minutes with the board still
        // memorising.
        while (board->phase() == BoardModel::Phase::Memorising && clock.now - from < 120000) {
            clock.advance(NameCaller::pollMilliseconds);
            if (board->memoriseTimerRunning() && clock.now >= due)
                board->memoriseTimeEnded();
            if (board->namesTimerRunning())
                board->nameTick();
        }
        return clock.now - from;
    }

    NamedFaces faces;
    std::unique_ptr<BoardModel> board;
};

// Adds the say: prefix so spoken texts can be compared with log entries.
QStringList said(const QStringList &texts)
{
    QStringList entries;
    for (const QString &text : texts)
        entries.append(QStringLiteral("say:") + text);
    return entries;
}

} // namespace

class TestSpokenTurnAndTempo : public QObject
{
    Q_OBJECT

private slots:
    void aTurnIsSpokenInOrder_data()
    {
        QTest::addColumn<int>("faces");
        QTest::addColumn<bool>("right");
        QTest::newRow("four faces, right") << 4 << true;
        QTest::newRow("six faces, wrong") << 6 << false;
    }
    void aTurnIsSpokenInOrder()
    {
        QFETCH(int, faces);
        QFETCH(bool, right);
        Fixture f(faces == 6 ? BoardConfig::sixFaces() : BoardConfig::fourFaces());
        f.board->start();
        const QStringList names = f.names();
        const QString solution = f.board->solution();
        QVERIFY(f.board->place(0).faceVisible);
        QVERIFY(f.speech.said().isEmpty());  // not before the faces are on screen
        f.board->facesShown();
        // The first name begins as soon as the faces are shown.
        QCOMPARE(f.board->spokenPlace(), 0);
        // Everything of the turn is asked for ahead, so none of it waits for synthesis later.
        for (const QString &text : names + QStringList{"Wie was dit?", "Goed zo! Dat was " + solution + ".",
                                                       "Jammer, het was " + solution + "."})
            QVERIFY2(f.speech.prepared.contains(text), qPrintable(text));
        f.speakAllNames();
        QCOMPARE(f.speech.said(), names);

        f.log.clear();
        f.board->memoriseTimeEnded();
        f.board->optionPointedAt(2);  // the pointer rests on it
        f.board->optionPointedAt(1);  // or the keyboard reaches it
        // The next option round four is used for a wrong answer; options show different names, so
        // it is never the solution.
        const int choice = right ? f.optionShowing(solution) : (f.optionShowing(solution) + 1) % 4;
        const QStringList options = {f.board->optionCaption(2), f.board->optionCaption(1),
                                     f.board->optionCaption(choice)};
        f.board->selectOption(choice);
        f.board->checkAnswer();
        const QString message = right ? "Goed zo! Dat was " + solution + "." : "Jammer, het was " + solution + ".";
        const QStringList expected = said(QStringList{"Wie was dit?"} + options)
            // "Juist ?" cuts off; the message is said after the sound, while its box is open.
            + QStringList{"stop", "outcome", right ? "sound:right" : "sound:wrong"} + said({message})
            + QStringList{right ? "message:KLAAR !" : "message:OEPS !"}
            // The next turn cuts the message off; its first name waits for its faces.
            + QStringList{"stop"};
        QCOMPARE(f.log, expected);
    }

    // Each name is heard to its end before the next begins, a short gap later and never sooner than
    // the designed step; the faces stay the tempo's time, or until a second after the last name when
    // that is longer. Without speech the designed times hold exactly.
    void everyNameIsHeardWholeAndTheFacesStayForIt_data()
    {
        QTest::addColumn<int>("faces");
        QTest::addColumn<Tempo>("tempo");
        QTest::addColumn<bool>("speechOn");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("six, gewoon, class names") << 6 << Tempo::Gewoon << true << classNames;
        QTest::newRow("six, gewoon, short names") << 6 << Tempo::Gewoon << true << shortNames;
        QTest::newRow("six, rustig, class names") << 6 << Tempo::Rustig << true << classNames;
        QTest::newRow("six, zonder klok, mixed") << 6 << Tempo::ZonderKlok << true << mixedNames;
        QTest::newRow("four, gewoon, class names") << 4 << Tempo::Gewoon << true << classNames;
        QTest::newRow("four, gewoon, short names") << 4 << Tempo::Gewoon << true << shortNames;
        QTest::newRow("four, rustig, mixed") << 4 << Tempo::Rustig << true << mixedNames;
        QTest::newRow("six, gewoon, class names, no speech") << 6 << Tempo::Gewoon << false << classNames;
        QTest::newRow("four, rustig, class names, no speech") << 4 << Tempo::Rustig << false << classNames;
    }
    void everyNameIsHeardWholeAndTheFacesStayForIt()
    {
        QFETCH(int, faces);
        QFETCH(Tempo, tempo);
        QFETCH(bool, speechOn);
        QFETCH(QStringList, names);
        TimedBoard f(faces == 6 ? BoardConfig::sixFaces() : BoardConfig::fourFaces(), names, tempo, speechOn);
        QStringList places;
        for (int i = 0; i < faces; ++i)
            places.append(f.board->place(i).name);
        const qint64 from = f.clock.now;
        const qint64 length = f.memorise();
        const TempoTimes times = tempoTimes(tempo);
        if (!times.clock) {
            // Only "Klaar!" ends it: the faces wait for as long as that takes.
            QCOMPARE(f.board->phase(), BoardModel::Phase::Memorising);
            f.board->ready();
        }
        QCOMPARE(f.board->phase(), BoardModel::Phase::Asking);
        if (!speechOn) {
            QCOMPARE(length, qint64(times.memoriseMs));
            QVERIFY(f.speech.said.isEmpty());
            return;
        }
        // One entry per face plus the closing question.
        QCOMPARE(f.speech.said.size(), faces + 1);
        QCOMPARE(f.speech.said.last().text, QStringLiteral("Wie was dit?"));
        for (int i = 0; i < faces; ++i) {
            const TimedSpeech::Said &name = f.speech.said[i];
            QCOMPARE(name.text, places[i]);
            QVERIFY2(name.whole, qPrintable(name.text));
            if (i == 0)
                continue;
            const TimedSpeech::Said &before = f.speech.said[i - 1];
            // Two rules hold for each name: it starts no sooner than one designed step after the
            // previous name started, and at least one gap after the previous name ended.
            QVERIFY(name.from - before.from >= f.board->nameStepInterval());
            QVERIFY(name.from - before.to >= NameCaller::gapMilliseconds);
            // A long name is followed after no more than a short gap.
            if (before.to + NameCaller::gapMilliseconds > before.from + f.board->nameStepInterval())
                QVERIFY(name.from - before.to <= NameCaller::gapMilliseconds + 2 * NameCaller::pollMilliseconds);
        }
        // The music stays down from the first name until the last has ended.
        QCOMPARE(f.speech.holds, (QList<bool>{true, false}));
        if (!times.clock)
            return;
        const qint64 lastEnd = f.speech.said[faces - 1].to - from;
        // The faces stay the longer of the tempo's time and the last name's end plus
        // afterLastNameMilliseconds. Polling may add up to two poll steps on top of that.
        const qint64 expected = std::max<qint64>(times.memoriseMs, lastEnd + NameCaller::afterLastNameMilliseconds);
        QVERIFY2(length >= expected && length <= expected + 2 * NameCaller::pollMilliseconds,
                 qPrintable(QStringLiteral("%1 ms, expected %2").arg(length).arg(expected)));
    }

    void aTurnCoveredBeforeItsFacesShowStartsWhenUncovered()
    {
        Fixture f;
        f.board->start();
        f.board->setCovered(true);
        f.board->facesShown();
        QVERIFY(f.speech.said().isEmpty());
        // While the board is covered, no name is spoken and neither timer starts.
        QVERIFY(!f.board->memoriseTimerRunning() && !f.board->namesTimerRunning());
        f.clock.advance(5000);
        f.board->setCovered(false);
        QCOMPARE(f.speech.said(), QStringList{f.board->place(0).name});
        QVERIFY(f.speech.musicHeldDown());
        QVERIFY(f.board->memoriseTimerRunning());
        // The 5 s spent covered do not count, so the full 6000 ms memorise time of the default
        // tempo remains after uncovering.
        QCOMPARE(f.board->memoriseRemaining(), 6000);
    }

    void optionsAreSpokenOnlyWhileTheQuestionIsOpen()
    {
        Fixture f;
        f.board->start();
        f.log.clear();
        f.board->optionPointedAt(1);
        f.board->memoriseTimeEnded();
        f.board->checkAnswer();
        f.log.clear();
        // checkAnswer opens the message, and the log was cleared after it, so any speech here
        // would come from this point.
        f.board->optionPointedAt(1);  // the message is open: the answer is given
        QVERIFY(f.speech.said().isEmpty());
    }

    void speechAndSoundEffectsHaveTheirOwnSwitches()
    {
        Fixture f;
        f.board->setSoundEffectsOn(false);
        f.board->start();
        f.board->memoriseTimeEnded();
        f.board->checkAnswer();
        // With sound effects off nothing is played, but speech still reaches the question.
        QVERIFY(f.effects.played.isEmpty());
        QVERIFY(f.speech.said().contains("Wie was dit?"));

        f.board->setSoundEffectsOn(true);
        f.board->setSpeechOn(false);  // cuts off the name being said
        QCOMPARE(f.log.last(), QStringLiteral("stop"));
        QCOMPARE(f.board->spokenPlace(), -1);
        f.log.clear();
        f.board->newTurn();
        QVERIFY(!f.board->namesTimerRunning());
        // Without speech the names timer does not run, so this tick speaks nothing.
        f.board->nameTick();
        f.board->memoriseTimeEnded();
        f.board->optionPointedAt(0);
        f.board->checkAnswer();
        QVERIFY(f.speech.said().isEmpty());
        // Speech off leaves only the answer's sound effect.
        QCOMPARE(f.effects.played.size(), 1);
    }

    void aClickOnTheBoardCutsOffButTheNamesGoOn()
    {
        Fixture f;
        f.board->start();
        f.board->facesShown();
        // stopSpeaking cuts the current name, but the names timer still moves on to place 1.
        f.board->stopSpeaking();
        QCOMPARE(f.log.last(), QStringLiteral("stop"));
        f.board->nameTick();
        f.clock.advance(f.board->nameStepInterval());
        f.board->nameTick();
        QCOMPARE(f.board->spokenPlace(), 1);
        QCOMPARE(f.speech.said().last(), f.board->place(1).name);
    }

    void tempos_data()
    {
        QTest::addColumn<Tempo>("tempo");
        QTest::addColumn<int>("faces");
        QTest::addColumn<bool>("clock");
        QTest::addColumn<int>("memoriseMs");
        QTest::addColumn<int>("tickMs");
        QTest::addColumn<int>("nameStepMs");
        QTest::newRow("gewoon, four") << Tempo::Gewoon << 4 << true << 6000 << 1000 << 1500;
        QTest::newRow("gewoon, six") << Tempo::Gewoon << 6 << true << 6000 << 1000 << 1000;
        QTest::newRow("rustig, four") << Tempo::Rustig << 4 << true << 12000 << 2000 << 2000;
        QTest::newRow("rustig, six") << Tempo::Rustig << 6 << true << 12000 << 2000 << 2000;
        QTest::newRow("zonder klok, four") << Tempo::ZonderKlok << 4 << false << 6000 << 1000 << 1500;
        QTest::newRow("zonder klok, six") << Tempo::ZonderKlok << 6 << false << 6000 << 1000 << 1000;
    }
    void tempos()
    {
        QFETCH(Tempo, tempo);
        QFETCH(int, faces);
        QFETCH(bool, clock);
        QFETCH(int, memoriseMs);
        QFETCH(int, tickMs);
        QFETCH(int, nameStepMs);
        Fixture f(faces == 6 ? BoardConfig::sixFaces() : BoardConfig::fourFaces());
        f.board->setTempo(tempo);
        f.board->start();
        f.board->facesShown();
        QCOMPARE(f.board->tempo(), tempo);
        QCOMPARE(f.board->memoriseTimerRunning(), clock);
        QCOMPARE(f.board->readyButtonVisible(), !clock);
        QCOMPARE(f.board->barVisible(), clock);
        QCOMPARE(f.board->nameStepInterval(), nameStepMs);
        // Every name is said within the memorise time, with a step to spare.
        QVERIFY(nameStepMs * faces < (clock ? memoriseMs : 6000) + nameStepMs);
        if (clock) {
            QCOMPARE(f.board->memoriseInterval(), memoriseMs);
            QCOMPARE(f.board->countdownInterval(), tickMs);
        }

        // With a clock, ready leaves the question closed; without one, it opens the question.
        f.board->ready();  // "Klaar!" only counts without a clock
        QCOMPARE(f.board->questionPanelVisible(), !clock);
        if (clock) {
            f.speakAllNames();
            f.board->memoriseTimeEnded();
        }
        QVERIFY(!f.board->readyButtonVisible());
        QCOMPARE(f.board->countdownTimerRunning(), clock);
        // Twice countdownMaximum ticks drive any running countdown to its end.
        for (int tick = 0; tick < 2 * BoardModel::countdownMaximum; ++tick)
            f.board->countdownTick();
        // Without a clock only "Juist ?" judges the answer.
        QCOMPARE(f.log.contains(QStringLiteral("outcome")), clock);
        if (!clock) {
            // Without a clock the bar does not move.
            QCOMPARE(f.board->barValue(), 0);
            f.board->checkAnswer();
            QVERIFY(f.log.contains(QStringLiteral("outcome")));
        }
    }

    void aNewTempoCountsFromTheNextTurn()
    {
        Fixture f;
        f.board->start();
        f.board->facesShown();
        f.board->setTempo(Tempo::ZonderKlok);
        // A tempo change during a turn leaves this turn's tempo, timer and Klaar! button as they
        // were; it takes effect at the next facesShown.
        QCOMPARE(f.board->tempo(), Tempo::Gewoon);
        QVERIFY(f.board->memoriseTimerRunning());
        f.board->ready();
        QVERIFY(!f.board->questionPanelVisible());
        f.speakAllNames();
        f.board->memoriseTimeEnded();
        f.board->countdownTick();
        // The first countdown tick moves the bar to 1.
        QCOMPARE(f.board->barValue(), 1);
        f.board->checkAnswer();  // the next turn starts
        f.board->facesShown();
        QCOMPARE(f.board->tempo(), Tempo::ZonderKlok);
        QVERIFY(!f.board->memoriseTimerRunning());
        QVERIFY(f.board->readyButtonVisible());
    }

    void theChoicesAreReadBackOnTheNextRun()
    {
        QTemporaryDir folder;
        {
            Fixture first(BoardConfig::fourFaces(), folder.path());
            QCOMPARE(first.board->playSettings(), PlaySettings{});
            first.board->setSpeechOn(false);
            first.board->setTempo(Tempo::Rustig);
        }
        Fixture next(BoardConfig::fourFaces(), folder.path());
        QCOMPARE(next.board->playSettings(), (PlaySettings{false, Tempo::Rustig}));
        next.board->start();
        QCOMPARE(next.board->tempo(), Tempo::Rustig);
        QVERIFY(next.speech.said().isEmpty());
        // With speech off nothing is prepared for synthesis either.
        QVERIFY(next.speech.prepared.isEmpty());  // nothing synthesised for nothing
    }

    void damagedOrMissingSettingsGiveTheDefaults_data()
    {
        // A null array means no file is written at all; an empty one writes an empty file.
        QTest::addColumn<QByteArray>("content");  // null: no file at all
        QTest::addColumn<bool>("speechOn");
        QTest::addColumn<Tempo>("tempo");
        QTest::newRow("no file") << QByteArray() << true << Tempo::Gewoon;
        QTest::newRow("empty") << QByteArray("") << true << Tempo::Gewoon;
        QTest::newRow("kept") << QByteArray("[General]\nnamen_uitspreken=false\ntempo=zonder klok\n") << false
                              << Tempo::ZonderKlok;
        QTest::newRow("unknown words") << QByteArray("[General]\nnamen_uitspreken=banaan\ntempo=snel\n") << true
                                       << Tempo::Gewoon;
        // Values are case-sensitive, so Rustig and FALSE are both unknown and fall back to the
        // defaults.
        QTest::newRow("other case") << QByteArray("[General]\ntempo=Rustig\nnamen_uitspreken=FALSE\n") << true
                                    << Tempo::Gewoon;
        // The explicit length of 16 keeps the leading zero byte from ending the array.
        QTest::newRow("binary junk") << QByteArray("\x00\xff[General\n=\x01\x02tempo\n\xc3", 16) << true
                                     << Tempo::Gewoon;
        // A file cut short still gives its whole lines: speech stays off, and only the cut tempo
        // value falls back.
        QTest::newRow("cut short") << QByteArray("[General]\nnamen_uitspreken=false\ntempo=rus") << false
                                   << Tempo::Gewoon;
    }
    void damagedOrMissingSettingsGiveTheDefaults()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, speechOn);
        QFETCH(Tempo, tempo);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("smoeltjes.conf"));
        if (!content.isNull()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        QCOMPARE(PlaySettingsStore(path).load(), (PlaySettings{speechOn, tempo}));
    }

    void theBoardsChoicesKeepThePhotoChoiceOfTheChooser()
    {
        QTemporaryDir folder;
        const QString file = AppPaths(folder.path()).settingsFile();
        PlaySettingsStore(file).save(PlaySettings{true, Tempo::Gewoon, true});
        Fixture f(BoardConfig::fourFaces(), folder.path());
        f.board->setTempo(Tempo::Rustig);
        f.board->setSpeechOn(false);
        // The board's saves change speech and tempo but keep the third field that was already in
        // the file.
        QCOMPARE(PlaySettingsStore(file).load(), (PlaySettings{false, Tempo::Rustig, true}));
    }

    void aSettingsFileThatCannotBeWrittenLeavesTheChoiceForThisRun()
    {
        QTemporaryDir folder;
        Fixture f(BoardConfig::fourFaces(), folder.path());
        QVERIFY(QDir().mkpath(f.paths.settingsFile()));  // a folder where the file should be
        f.board->setTempo(Tempo::Rustig);
        f.board->start();
        QCOMPARE(f.board->tempo(), Tempo::Rustig);
        QVERIFY(QFileInfo(f.paths.settingsFile()).isDir());
        // A folder in the file's place takes this run's tempo but writes nothing, so a fresh load
        // gives the defaults.
        QCOMPARE(PlaySettingsStore(f.paths.settingsFile()).load(), PlaySettings{});
    }
};

QTEST_GUILESS_MAIN(TestSpokenTurnAndTempo)
#include "test_spoken_turn_and_tempo.moc"
