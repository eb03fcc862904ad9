/*
 * Tests BoardModel alone, over fake services: the start-up caption and backdrop, drawing a turn,
 * overlap between turns, and the memorise and countdown phases. It also covers judging right,
 * wrong and timed-out answers, with their sound, message and score file, and a repeated start-up.
 * The fixture fixes what the fake chance returns. WindowStandIn records what the window would show
 * during each message, so the tests can check the state at the moment the player sees it.
 */
#include "game/BoardModel.h"
#include "game/NameTables.h"
#include "scores/ScoreFile.h"
#include "scores/ScoreStore.h"

#include "support/BoardServices.h"
#include "support/WindowStandIn.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <set>

namespace {

// A board over a program folder of its own, with recording fakes for sound and messages.
struct Fixture : BoardServices<>
{
    explicit Fixture(BoardConfig config = BoardConfig::fourFaces())
        : BoardServices({}, 0.37)
    {
        session.spelerNaam = QStringLiteral("Anna");
        // The value for 8 chooses the background picture (see everyBackgroundCanComeUp) and, as a
        // test below notes, also the question pattern.
        choice.valueFor = {{8, 3}, {5, 2}, {12, 1}};
        board = std::make_unique<BoardModel>(config, services());
        feedback = std::make_unique<WindowStandIn>(*board, &log);
        board->startUp();
    }

    // Picks the option showing `name`.
    void choose(const QString &name)
    {
        for (int i = 0; i < BoardModel::optionCount; ++i) {
            if (board->optionCaption(i) == name)
                board->selectOption(i);
        }
    }
    QString wrongName() const
    {
        for (int i = 0; i < BoardModel::optionCount; ++i) {
            if (board->optionCaption(i) != board->solution())
                return board->optionCaption(i);
        }
        return {};
    }
    TopTien scoreFile() const
    {
        QFile file(paths.shippedScoreFile());
        TopTien list;
        if (file.open(QIODevice::ReadOnly))
            ScoreFile::parseInto(file.readAll(), list);
        return list;
    }

    std::unique_ptr<BoardModel> board;
    std::unique_ptr<WindowStandIn> feedback;
};

} // namespace

class TestBoardModel : public QObject
{
    Q_OBJECT

private slots:
    void startUpShowsTheBackdropAndScrollsTheCaption()
    {
        Fixture f;
        const QString caption = QStringLiteral("   SMOELTJES  1");
        // titel is 30 spaces plus the 15-character caption, 45 characters in all; caption starts
        // as its last 15.
        QCOMPARE(f.board->titel(), QString(30, ' ') + caption);
        QCOMPARE(f.board->caption(), caption);
        QCOMPARE(f.board->backgroundPicture(), QStringLiteral("vogel3.jpg"));
        QVERIFY(f.board->backgroundVisible());
        QVERIFY(!f.board->questionPictureVisible());
        QVERIFY(f.board->startButtonAvailable());
        QVERIFY(!f.board->questionPanelVisible());
        QCOMPARE(f.session.bordNummer, 1);
        QVERIFY(!f.board->memoriseTimerRunning() && !f.board->countdownTimerRunning());

        // Each tick rotates the text one character left, so after one tick it shows 29 spaces, the
        // caption and a trailing space.
        f.board->titleTick();
        QCOMPARE(f.board->caption(), QString(29, ' ') + caption + QLatin1Char(' '));
        // One tick plus titel.size() - 1 more makes 45 ticks, a full turn back to the start.
        for (int i = 1; i < f.board->titel().size(); ++i)
            f.board->titleTick();
        QCOMPARE(f.board->caption(), QString(30, ' ') + caption);
    }

    void everyBackgroundCanComeUp()
    {
        Fixture f;
        for (int n = 1; n <= 8; ++n) {
            // Each value from 1 to 8 must give the matching vogel picture.
            f.choice.valueFor[8] = n;
            f.board->startUp();
            QCOMPARE(f.board->backgroundPicture(), QStringLiteral("vogel%1.jpg").arg(n));
        }
    }

    void startSetsUpATurnOfDifferentFacesAndNames_data()
    {
        QTest::addColumn<bool>("sixFaces");
        QTest::newRow("four faces") << false;
        QTest::newRow("six faces") << true;
    }
    void startSetsUpATurnOfDifferentFacesAndNames()
    {
        QFETCH(bool, sixFaces);
        Fixture f(sixFaces ? BoardConfig::sixFaces() : BoardConfig::fourFaces());
        const int places = sixFaces ? 6 : 4;
        f.board->start();
        QVERIFY(!f.board->backgroundVisible());
        QVERIFY(f.board->questionPictureVisible());
        QVERIFY(!f.board->startButtonAvailable());
        QVERIFY(!f.board->hintVisible());
        // A turn always draws 14 numbers, for four faces and for six alike.
        QCOMPARE(f.board->drawnNumbers().size(), std::size_t(14));

        std::set<int> faces;
        std::set<QString> names;
        for (int i = 0; i < places; ++i) {
            const BoardModel::Place &place = f.board->place(i);
            QVERIFY(place.faceVisible && place.nameVisible);
            QCOMPARE(place.faceNumber, f.board->drawnNumbers()[std::size_t(i)]);
            QCOMPARE(place.name, NameTables::geefNaam(2, place.faceNumber));
            faces.insert(place.faceNumber);
            names.insert(place.name);
        }
        QCOMPARE(int(faces.size()), places);
        QCOMPARE(int(names.size()), places);

        // vraagPatroon counts from 1, hence the -1 into patterns.
        const QuestionPattern &row = f.board->config().patterns[std::size_t(f.board->vraagPatroon() - 1)];
        QCOMPARE(f.board->askedFace(), f.board->place(row.askedPlace).faceNumber);
        QCOMPARE(f.board->solution(), f.board->place(row.askedPlace).name);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(f.board->optionCaption(i), f.board->place(row.optionPlaces[std::size_t(i)]).name);
        // The first option is selected by default, so the answer starts as its caption.
        QCOMPARE(f.board->selectedOption(), 0);
        QCOMPARE(f.board->answer(), f.board->optionCaption(0));
        QCOMPARE(f.board->barValue(), 0);
        // The memorise time starts once the faces are on screen.
        QVERIFY(!f.board->memoriseTimerRunning());
        f.board->facesShown();
        QVERIFY(f.board->memoriseTimerRunning());
        QVERIFY(!f.board->countdownTimerRunning());
        QVERIFY(!f.board->questionPanelVisible());
    }

    void startWorksOnce()
    {
        Fixture f;
        f.board->start();
        const std::vector<int> first = f.board->drawnNumbers();
        // A second start must neither draw again nor change the turn.
        f.board->start();
        QCOMPARE(f.board->drawnNumbers(), first);
    }

    void consecutiveTurnsOverlapByTwoPlaces()
    {
        Fixture f;
        f.board->start();
        const std::vector<int> first = f.board->drawnNumbers();
        f.board->newTurn();
        // The new turn moves the first two faces of the previous turn to places 2 and 3.
        QCOMPARE(f.board->place(2).faceNumber, first[0]);
        QCOMPARE(f.board->place(3).faceNumber, first[1]);
    }

    void theEndOfTheMemoriseTimeOpensTheQuestion()
    {
        Fixture f;
        f.board->start();
        f.board->memoriseTimeEnded();
        for (int i = 0; i < 4; ++i) {
            QVERIFY(!f.board->place(i).faceVisible);
            QVERIFY(f.board->place(i).name.isEmpty());
        }
        QVERIFY(f.board->questionPanelVisible());
        QVERIFY(f.board->checkEnabled());
        QVERIFY(!f.board->markVisible());
        QVERIFY(!f.board->frameVisible());
        QVERIFY(!f.board->memoriseTimerRunning());
        QVERIFY(f.board->countdownTimerRunning());
    }

    void aRightAnswerEarnsAPointWithGreenFrameSoundAndMessage()
    {
        Fixture f;
        f.board->start();
        f.board->memoriseTimeEnded();
        const QString right = f.board->solution();
        f.choose(right);
        QCOMPARE(f.board->answer(), right);
        f.board->checkAnswer();

        // The outcome comes first, then the sound, then the message.
        QCOMPARE(f.log, QStringList({"outcome", "sound:right", "message:KLAAR !"}));
        QCOMPARE(f.feedback->text, "Je hebt " + right + " JUIST onthouden.\r\n\r\nProbeer de volgende eens te onthouden.");
        QVERIFY(f.feedback->timersOffDuringMessage);
        QCOMPARE(f.board->punten(), 1);
        QCOMPARE(f.feedback->markDuringMessage, BoardModel::Mark::Right);
        QCOMPARE(f.feedback->frameDuringMessage, BoardModel::FrameColour::Green);
        QCOMPARE(f.scoreFile()[0], (ScoreEntry{"Anna", 1, 1}));
        // The next turn follows at once.
        QVERIFY(f.board->awaitingFaces());
        QVERIFY(!f.board->questionPanelVisible());
    }

    void aWrongAnswerKeepsThePointsAndNamesTheRightName()
    {
        Fixture f;
        f.board->start();
        f.board->memoriseTimeEnded();
        const QString right = f.board->solution();
        f.choose(f.wrongName());
        f.board->checkAnswer();

        QCOMPARE(f.log, QStringList({"outcome", "sound:wrong", "message:OEPS !"}));
        QCOMPARE(f.feedback->text, "Je hebt NIET JUIST onthouden !\r\n\r\nHet was " + right
                                      + " !\r\n\r\nProbeer de volgende eens te onthouden.");
        QCOMPARE(f.board->punten(), 0);
        QCOMPARE(f.feedback->markDuringMessage, BoardModel::Mark::Wrong);
        QCOMPARE(f.feedback->frameDuringMessage, BoardModel::FrameColour::Red);
        QCOMPARE(f.scoreFile()[0], ScoreEntry{}); // 0 points never enter
        QVERIFY(f.board->awaitingFaces());
    }

    void theCountdownJudgesTheFirstOptionAtTenSeconds()
    {
        Fixture f;
        f.choice.valueFor[8] = 8; // the pattern with the right name on the first button
        f.board->start();
        f.board->memoriseTimeEnded();
        // Ticks 1 to 9 raise the bar by one each and judge nothing.
        for (int second = 1; second <= 9; ++second) {
            f.board->countdownTick();
            QCOMPARE(f.board->barValue(), second);
            QVERIFY(f.log.isEmpty());
        }
        // The tenth tick judges the still-selected first option, which value 8 makes right; the
        // bar already reads 0 while the message shows.
        f.board->countdownTick();
        QCOMPARE(f.feedback->barDuringMessage, 0);
        QCOMPARE(f.feedback->title, QStringLiteral("KLAAR !"));
        QCOMPARE(f.board->punten(), 1);
        QCOMPARE(f.board->seconden(), 1);
    }

    void answeringAtOnceKeepsTheBarAndCannotBeRepeated()
    {
        Fixture f;
        f.board->start();
        f.board->memoriseTimeEnded();
        f.board->countdownTick();
        f.board->countdownTick();
        // Judging after two ticks leaves the bar at 2 and disables checking, so the second call
        // adds no outcome.
        f.board->checkAnswer();
        QCOMPARE(f.feedback->barDuringMessage, 2);
        QVERIFY(!f.board->checkEnabled());
        f.board->checkAnswer();
        QCOMPARE(f.log.count(QStringLiteral("outcome")), 1);
    }

    void withSoundEffectsOffNoSoundPlays()
    {
        Fixture f;
        f.board->setSoundEffectsOn(false);
        f.board->start();
        f.board->memoriseTimeEnded();
        f.board->checkAnswer();
        QVERIFY(f.effects.played.isEmpty());
        // Only the outcome and the message are logged, with no sound entry.
        QCOMPARE(f.log.size(), 2);
    }

    void everyAnswerOffersThePointsToTheTopTen()
    {
        Fixture f;
        f.board->start();
        // Three right answers, then a wrong one. Every judgement offers the current points, so the
        // list gets 1, 2, 3 and then 3 again, since a wrong answer keeps the points. Sorted, that
        // gives 3, 3, 2, 1.
        for (int turn = 0; turn < 3; ++turn) {
            f.board->memoriseTimeEnded();
            f.choose(f.board->solution());
            f.board->checkAnswer();
        }
        f.board->memoriseTimeEnded();
        f.choose(f.wrongName());
        f.board->checkAnswer();
        const TopTien list = f.scoreFile();
        QCOMPARE(list[0], (ScoreEntry{"Anna", 3, 1}));
        QCOMPARE(list[1], (ScoreEntry{"Anna", 3, 1}));
        QCOMPARE(list[2], (ScoreEntry{"Anna", 2, 1}));
        QCOMPARE(list[3], (ScoreEntry{"Anna", 1, 1}));
        QCOMPARE(f.board->topTien(), list);
    }

    void anEmptyNameIsStoredAsVriendje()
    {
        Fixture f;
        f.session.spelerNaam.clear();
        f.board->start();
        f.board->memoriseTimeEnded();
        f.choose(f.board->solution());
        f.board->checkAnswer();
        // The empty name is replaced both in the score file and in the session.
        QCOMPARE(f.scoreFile()[0].naam, QStringLiteral("vriendje"));
        QCOMPARE(f.session.spelerNaam, QStringLiteral("vriendje"));
    }

    void theSixFaceBoardStoresBoardTwo()
    {
        Fixture f(BoardConfig::sixFaces());
        // The six-face board sets board number 2 as soon as it is built, before any start.
        QCOMPARE(f.session.bordNummer, 2);
        f.board->start();
        f.board->memoriseTimeEnded();
        f.choose(f.board->solution());
        f.board->checkAnswer();
        QCOMPARE(f.scoreFile()[0], (ScoreEntry{"Anna", 1, 2}));
    }

    void aRepeatedStartUpDuringATurnAwardsNothingAndStartsAFreshTurn()
    {
        Fixture f;
        f.board->start();
        f.board->memoriseTimeEnded();
        f.choose(f.board->solution());
        f.board->checkAnswer();
        f.board->memoriseTimeEnded();
        f.board->countdownTick();

        // The value 5 must show up as vogel5 after the repeated start-up.
        f.choice.valueFor[8] = 5;
        f.board->repeatStartUp();
        // The point earned before is dropped; the one earlier outcome stays the only one.
        QCOMPARE(f.board->punten(), 0);
        QCOMPARE(f.board->backgroundPicture(), QStringLiteral("vogel5.jpg"));
        QVERIFY(f.board->backgroundVisible());
        QVERIFY(!f.board->questionPictureVisible());
        QVERIFY(!f.board->solution().isEmpty());
        QCOMPARE(f.board->answer(), f.board->optionCaption(0));
        QVERIFY(f.board->awaitingFaces());
        QVERIFY(!f.board->countdownTimerRunning());
        QVERIFY(f.board->place(0).faceVisible);
        QCOMPARE(f.log.count(QStringLiteral("outcome")), 1);
    }

    void aRepeatedStartUpBeforeStartingWaitsForStart()
    {
        Fixture f;
        f.board->titleTick();
        // After one tick the text is 29 spaces, the caption and a space; 30 more spaces in front
        // makes 59.
        f.board->repeatStartUp();
        QVERIFY(!f.board->memoriseTimerRunning());
        QVERIFY(f.board->startButtonAvailable());
        // Another thirty spaces go in front of the rotated caption.
        QCOMPARE(f.board->titel(), QString(59, ' ') + "   SMOELTJES  1 ");
    }
};

QTEST_GUILESS_MAIN(TestBoardModel)
#include "test_board_model.moc"
