/*
 * Tests NameSchedule, which picks the faces shown on each turn and the one asked, by driving it
 * with seeded fakes (SeededChance, ManualCalendar) and scripted answers so every run repeats. The
 * helper play() calls nextTurn and then answered for each turn. It records whether the asked face
 * was asked before its due turn and whether another face was already due, and it aborts the run if
 * a turn does not show min(places, faceCount) distinct faces that include the asked one. The tests
 * check properties over the recorded turns: missed names come back, boxes climb, due turns decide
 * what is asked, new faces enter, places reshuffle, and the schedule beats the designed draw in a
 * class simulation.
 */
#include "support/ClassSimulation.h"
#include "support/LearningFakes.h"

#include "learning/NameSchedule.h"

#include <QTest>

#include <algorithm>
#include <map>
#include <random>
#include <set>

namespace {

// True when the face is among the turn's shown faces, found by a linear search.
bool shows(const ScheduledTurn &turn, int face)
{
    return std::find(turn.faces.begin(), turn.faces.end(), face) != turn.faces.end();
}

// A child who answers right with a given chance.
class ScriptedAnswers
{
public:
    // The fixed seed gives the same run of answers every time; a copy made by value starts again
    // from that seed.
    explicit ScriptedAnswers(double rightChance) : m_rightChance(rightChance) {}
    // Draws uniformly in [0, 1) and answers right below the chance, so 0.0 is never right and 1.0
    // is always right.
    bool operator()() { return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine) < m_rightChance; }

private:
    double m_rightChance;
    std::mt19937 m_engine{7};
};

// Plays `turns` turns, checking what must hold of every turn, and gives them all with their answers.
struct PlayedTurn
{
    ScheduledTurn turn;
    bool right = false;
    // The asked face's due turn, read after nextTurn but before answered, was later than this
    // turn's index.
    bool askedBeforeDue = false;
    // Some face in play was due (due turn at or before this turn) when nextTurn chose.
    bool anotherWasDue = false;
};

// answers is taken by value, so each call replays the same answers from seed 7.
std::vector<PlayedTurn> play(NameSchedule &schedule, int places, int turns, ScriptedAnswers answers)
{
    std::vector<PlayedTurn> played;
    for (int t = 0; t < turns; ++t) {
        bool anyDue = false;
        // Checked before nextTurn so it reflects the state the schedule chose from.
        for (int face = 0; face < schedule.faceCount(); ++face)
            anyDue = anyDue || (schedule.isInPlay(face) && schedule.dueTurn(face) <= t);
        PlayedTurn one;
        one.turn = schedule.nextTurn(places);
        // Read before answered, because a right answer moves the due turn to t plus the new box's
        // gap, as the box test checks.
        one.askedBeforeDue = schedule.dueTurn(one.turn.askedFace) > t;
        one.anotherWasDue = anyDue;
        // With 6 photos on 4 places a turn must show 4 faces; with 4 photos on 4 places, all 4.
        const std::set<int> distinct(one.turn.faces.begin(), one.turn.faces.end());
        if (int(one.turn.faces.size()) != std::min(places, schedule.faceCount()) || distinct.size() != one.turn.faces.size()
            || !shows(one.turn, one.turn.askedFace))
            qFatal("turn %d: not %d distinct faces with the asked one among them", t, places);
        one.right = answers();
        schedule.answered(one.right);
        played.push_back(one);
    }
    return played;
}

NameSchedule fresh(int faces, Chance &chance, const Calendar &calendar)
{
    // Default NameProgress for every face, so nothing is kept from an earlier game.
    return NameSchedule(std::vector<NameProgress>(std::size_t(faces)), calendar, chance);
}

} // namespace

class TestNameSchedule : public QObject
{
    Q_OBJECT

private slots:
    // Rows vary the class size, the places and the answer chance, including a class no larger than
    // the places.
    void missedNamesComeBackInTheNextTurnAndAreAskedWithinThree_data()
    {
        QTest::addColumn<int>("faces");
        QTest::addColumn<int>("places");
        QTest::addColumn<double>("rightChance");
        QTest::newRow("a class on four places, half right") << 25 << 4 << 0.5;
        QTest::newRow("a class on six places, mostly right") << 25 << 6 << 0.8;
        QTest::newRow("a class on four places, all wrong") << 25 << 4 << 0.0;
        QTest::newRow("six photos on four places") << 6 << 4 << 0.5;
        QTest::newRow("as many photos as places") << 4 << 4 << 0.3;
        QTest::newRow("two hundred photos") << 200 << 6 << 0.7;
    }
    // For each missed turn t, the face must be shown on turn t+1 and asked on one of t+1 to t+3.
    void missedNamesComeBackInTheNextTurnAndAreAskedWithinThree()
    {
        QFETCH(int, faces);
        QFETCH(int, places);
        QFETCH(double, rightChance);
        SeededChance chance(3);
        ManualCalendar calendar;
        NameSchedule schedule = fresh(faces, chance, calendar);
        const auto played = play(schedule, places, 300, ScriptedAnswers(rightChance));
        // Stops three turns before the end so the look-ahead stays in range: with 300 turns, t
        // runs up to 296.
        for (std::size_t t = 0; t + 3 < played.size(); ++t) {
            if (played[t].right)
                continue;
            const int missed = played[t].turn.askedFace;
            QVERIFY2(shows(played[t + 1].turn, missed), qPrintable(QStringLiteral("turn %1").arg(t)));
            const bool askedAgain = played[t + 1].turn.askedFace == missed || played[t + 2].turn.askedFace == missed
                || played[t + 3].turn.askedFace == missed;
            QVERIFY2(askedAgain, qPrintable(QStringLiteral("turn %1").arg(t)));
        }
    }

    void answersMoveTheBoxAndItsGapGrows()
    {
        // Each box's gap, in turns and in days, is strictly larger than the box below it.
        for (int box = NameProgress::firstBox; box < NameProgress::lastBox; ++box) {
            QVERIFY(NameSchedule::turnGap(box + 1) > NameSchedule::turnGap(box));
            QVERIFY(NameSchedule::dayGap(box + 1) > NameSchedule::dayGap(box));
        }
        SeededChance chance(5);
        ManualCalendar calendar;
        // One photo more than places: every turn asks one of five.
        NameSchedule schedule = fresh(5, chance, calendar);
        std::map<int, std::vector<int>> boxes;
        // Sixty turns, all right except turn 30, so exactly one face falls back to the first box.
        for (int t = 0; t < 60; ++t) {
            const ScheduledTurn turn = schedule.nextTurn(4);
            const bool right = t != 30;
            schedule.answered(right);
            // The box is read after answered, so it is the box the answer moved the face to.
            boxes[turn.askedFace].push_back(schedule.box(turn.askedFace));
            if (right)
                QCOMPARE(schedule.dueTurn(turn.askedFace), t + NameSchedule::turnGap(schedule.box(turn.askedFace)));
            else
                QCOMPARE(schedule.box(turn.askedFace), NameProgress::firstBox);
        }
        // Right answers climb one box at a time and stop at the last.
        for (const auto &[face, seen] : boxes) {
            // A drop to the first box is the single miss; every other step must be one box up,
            // capped at the last.
            for (std::size_t i = 1; i < seen.size(); ++i) {
                if (seen[i] != NameProgress::firstBox)
                    QVERIFY(seen[i] == std::min(seen[i - 1] + 1, NameProgress::lastBox));
            }
        }
        // Sixty turns over five faces are enough for at least one face to reach the last box.
        QVERIFY(std::any_of(boxes.begin(), boxes.end(), [](const auto &f) { return f.second.back() == NameProgress::lastBox; }));
    }

    // An early ask is allowed only when nothing in play was due at that turn.
    void aNameIsAskedBeforeItIsDueOnlyWhenNoneIsDue()
    {
        SeededChance chance(11);
        ManualCalendar calendar;
        NameSchedule schedule = fresh(25, chance, calendar);
        int early = 0;
        for (const PlayedTurn &turn : play(schedule, 6, 200, ScriptedAnswers(0.9))) {
            QVERIFY(!(turn.askedBeforeDue && turn.anotherWasDue));
            early += turn.askedBeforeDue ? 1 : 0;
        }
        // The count is only logged, not checked.
        qInfo("asked before due (none being due): %d of 200 turns", early);
    }

    // Each box's pair of rows brackets its day threshold: for box 3, two days ago is not yet due
    // but three days ago is.
    void daysSinceLastAskedDecideWhatIsDueInANewGame_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<bool>("dueAtOnce");
        const qint64 day = 24 * 3600;
        QTest::newRow("first box, asked just now") << 1 << qint64(60) << true;
        QTest::newRow("second box, an hour ago") << 2 << qint64(3600) << false;
        QTest::newRow("second box, a day ago") << 2 << day << true;
        QTest::newRow("third box, two days ago") << 3 << 2 * day << false;
        QTest::newRow("third box, three days ago") << 3 << 3 * day << true;
        QTest::newRow("last box, thirteen days ago") << 5 << 13 * day << false;
        QTest::newRow("last box, two weeks ago") << 5 << 14 * day << true;
    }
    // Only face 0 has kept progress; its last time lies secondsAgo before the calendar's time.
    void daysSinceLastAskedDecideWhatIsDueInANewGame()
    {
        QFETCH(int, box);
        QFETCH(qint64, secondsAgo);
        QFETCH(bool, dueAtOnce);
        SeededChance chance;
        ManualCalendar calendar;
        std::vector<NameProgress> known(8);
        known[0] = NameProgress{3, 2, box, calendar.at.addSecs(-secondsAgo)};
        // The constructor alone sets the due turn, before any turn is played.
        const NameSchedule schedule(known, calendar, chance);
        QVERIFY(schedule.isInPlay(0));
        QCOMPARE(schedule.box(0), box);
        // A face already due is due at turn 0; otherwise it waits turnGap(box) turns.
        QCOMPARE(schedule.dueTurn(0), dueAtOnce ? 0 : NameSchedule::turnGap(box));
    }

    // With 25 faces, 6 start in play; all-right play adds two more after 5 turns and reaches 10
    // after 10 turns, while all-wrong play keeps 6.
    void newFacesComeInTwoAtATimeWhileMostAnswersAreRight_data()
    {
        QTest::addColumn<double>("rightChance");
        QTest::addColumn<int>("turns");
        QTest::addColumn<int>("inPlayAfter");
        QTest::newRow("no turn yet") << 1.0 << 0 << 6;
        QTest::newRow("all right, four turns") << 1.0 << 4 << 6;
        QTest::newRow("all right, five turns") << 1.0 << 5 << 8;
        QTest::newRow("all right, ten turns") << 1.0 << 10 << 10;
        QTest::newRow("all right, long enough for all") << 1.0 << 100 << 25;
        QTest::newRow("all wrong") << 0.0 << 100 << 6;
    }
    void newFacesComeInTwoAtATimeWhileMostAnswersAreRight()
    {
        QFETCH(double, rightChance);
        QFETCH(int, turns);
        QFETCH(int, inPlayAfter);
        SeededChance chance;
        ManualCalendar calendar;
        NameSchedule schedule = fresh(25, chance, calendar);
        play(schedule, 4, turns, ScriptedAnswers(rightChance));
        QCOMPARE(schedule.inPlay(), inPlayAfter);
        // Only faces in play are shown.
        NameSchedule again = fresh(25, chance, calendar);
        for (const PlayedTurn &turn : play(again, 4, 30, ScriptedAnswers(1.0))) {
            for (const int face : turn.turn.faces)
                QVERIFY(again.isInPlay(face));
        }
    }

    // Twelve names in the last box, asked one day ago, are well short of the last box's two-week
    // threshold.
    void aGameGoesOnWhereTheKeptProgressLeftIt()
    {
        SeededChance chance;
        ManualCalendar calendar;
        std::vector<NameProgress> known(25);
        for (std::size_t i = 0; i < 12; ++i)
            known[i] = NameProgress{4, 4, 5, calendar.at.addDays(-1)};
        NameSchedule schedule(known, calendar, chance);
        // The well known names are not due today: six new ones come in and are asked first.
        QCOMPARE(schedule.inPlay(), 18);
        for (int t = 0; t < 6; ++t) {
            const ScheduledTurn turn = schedule.nextTurn(6);
            // New faces have indices 12 and up, so each of the first six asks must land on one of
            // them.
            QVERIFY(turn.askedFace >= 12);
            schedule.answered(true);
        }
    }

    void noTwoFacesKeepTheirPlacesRelativeToEachOtherOnTheNextTurn_data()
    {
        QTest::addColumn<int>("faces");
        QTest::addColumn<int>("places");
        QTest::newRow("four of four") << 4 << 4;
        QTest::newRow("six of six") << 6 << 6;
        QTest::newRow("six of a class") << 24 << 6;
        QTest::newRow("four of a class") << 25 << 4;
    }
    // Between consecutive turns, every face shown on both moves by a distinct shift; two faces
    // with the same shift, say 0→1 and 2→3, kept their spacing and fail the test.
    void noTwoFacesKeepTheirPlacesRelativeToEachOtherOnTheNextTurn()
    {
        QFETCH(int, faces);
        QFETCH(int, places);
        SeededChance chance(17);
        ManualCalendar calendar;
        NameSchedule schedule = fresh(faces, chance, calendar);
        const auto played = play(schedule, places, 300, ScriptedAnswers(0.7));
        for (std::size_t t = 1; t < played.size(); ++t) {
            const auto &before = played[t - 1].turn.faces;
            const auto &now = played[t].turn.faces;
            std::set<int> shifts;
            for (std::size_t place = 0; place < now.size(); ++place) {
                const auto was = std::find(before.begin(), before.end(), now[place]);
                // Faces new to this turn have no earlier place and are skipped.
                if (was != before.end())
                    QVERIFY2(shifts.insert(int(place) - int(was - before.begin())).second,
                             qPrintable(QStringLiteral("turn %1 keeps two faces' places").arg(t)));
            }
        }
    }

    void everyFaceInPlayIsShownBeforeAnyIsShownAThirdTime_data()
    {
        QTest::addColumn<int>("places");
        QTest::addColumn<double>("rightChance");
        QTest::newRow("four places, all right") << 4 << 1.0;
        QTest::newRow("six places, all right") << 6 << 1.0;
        QTest::newRow("four places, some missed") << 4 << 0.8;
        QTest::newRow("six places, many missed") << 6 << 0.5;
    }
    // Counts showings per face since every face in play was last shown; a third showing is allowed
    // only for a face missed on the last turn or still owed an ask.
    void everyFaceInPlayIsShownBeforeAnyIsShownAThirdTime()
    {
        QFETCH(int, places);
        QFETCH(double, rightChance);
        SeededChance chance(23);
        ManualCalendar calendar;
        NameSchedule schedule = fresh(25, chance, calendar);
        ScriptedAnswers answers(rightChance);
        std::vector<int> shown(25, 0);
        std::set<int> missedLast;
        std::set<int> owedAsk;  // missed and not yet asked again
        for (int t = 0; t < 200; ++t) {
            bool allShown = true;
            for (int face = 0; face < 25; ++face)
                allShown = allShown && (!schedule.isInPlay(face) || shown[std::size_t(face)] > 0);
            if (allShown)
                std::fill(shown.begin(), shown.end(), 0);
            const ScheduledTurn turn = schedule.nextTurn(places);
            for (const int face : turn.faces) {
                // A missed name comes back whatever its count: the promise to the child comes first.
                if (++shown[std::size_t(face)] > 2)
                    QVERIFY2(missedLast.contains(face) || owedAsk.contains(face),
                             qPrintable(QStringLiteral("turn %1 shows face %2 a third time").arg(t).arg(face)));
            }
            // Cleared after this turn's showings are checked; a miss below puts it back.
            owedAsk.erase(turn.askedFace);
            const bool right = answers();
            schedule.answered(right);
            // Holds only the latest turn's miss.
            missedLast.clear();
            if (!right) {
                missedLast.insert(turn.askedFace);
                owedAsk.insert(turn.askedFace);
            }
        }
    }

    // The check a teacher would do: 25 made-up names, 30 turns, a child who always misses two of them.
    void aChildWhoAlwaysMissesTwoNamesSeesThemComeBack()
    {
        // The names serve only the logged transcript; the schedule works on indices.
        const QStringList names = ClassSimulation::madeUpNames(25);
        SeededChance chance(29);
        ManualCalendar calendar;
        NameSchedule schedule = fresh(25, chance, calendar);
        // The two names the child never gets: the first two asked.
        std::set<int> hard;
        std::vector<ScheduledTurn> turns;
        for (int t = 0; t < 30; ++t) {
            const ScheduledTurn turn = schedule.nextTurn(6);
            // The first two distinct faces asked become the hard ones, and the very first is
            // already answered wrong.
            if (hard.size() < 2)
                hard.insert(turn.askedFace);
            const bool right = !hard.contains(turn.askedFace);
            schedule.answered(right);
            QStringList shown;
            for (const int face : turn.faces)
                shown.append(names[face]);
            qInfo("turn %2d: %s; asked %s: %s", t + 1, qPrintable(shown.join(QStringLiteral(", "))),
                  qPrintable(names[turn.askedFace]), right ? "right" : "missed");
            turns.push_back(turn);
        }
        for (const int face : hard) {
            std::vector<int> asked;
            for (std::size_t t = 0; t < turns.size(); ++t) {
                if (turns[t].askedFace == face)
                    asked.push_back(int(t));
            }
            QStringList at;
            for (const int t : asked)
                at.append(QString::number(t + 1));
            qInfo("%s asked in turns %s", qPrintable(names[face]), qPrintable(at.join(QStringLiteral(", "))));
            for (std::size_t i = 0; i < asked.size(); ++i) {
                const std::size_t t = std::size_t(asked[i]);
                // After every ask of a hard face, it must show on the next turn and be asked again
                // within three turns, except where the game ends before that.
                if (t + 1 < turns.size())
                    QVERIFY(shows(turns[t + 1], face));
                if (t + 3 < turns.size())
                    QVERIFY(i + 1 < asked.size() && asked[i + 1] - asked[i] <= 3);
            }
        }
    }

    // The whole point: a forgetting child learns a class's names sooner than with the designed draw.
    void aForgettingChildLearnsAClassSoonerThanWithTheDesignedDraw()
    {
        using namespace ClassSimulation;
        // For 4 and 6 places, five seeds of 200 turns each; only the total names known at the end
        // is compared, and turns to know all is logged.
        for (const int places : {4, 6}) {
            int scheduleSum = 0;
            int drawSum = 0;
            int runs = 0;
            for (unsigned seed = 1; seed <= 5; ++seed) {
                const Outcome learnt = ClassSimulation::play(Chooser::Schedule, 25, places, 200, seed);
                const Outcome drawn = ClassSimulation::play(Chooser::DesignedDraw, 25, places, 200, seed);
                qInfo("%d places, seed %u: schedule all known after %d turns (%d known at 200), designed draw %d (%d known)",
                      places, seed, learnt.turnsToKnowAll, learnt.knownAtEnd, drawn.turnsToKnowAll, drawn.knownAtEnd);
                scheduleSum += learnt.knownAtEnd;
                drawSum += drawn.knownAtEnd;
                ++runs;
            }
            QVERIFY2(scheduleSum > drawSum, qPrintable(QStringLiteral("%1 places: %2 against %3 names known").arg(places).arg(scheduleSum).arg(drawSum)));
        }
    }
};

// Runs the slots without a GUI application.
QTEST_GUILESS_MAIN(TestNameSchedule)
#include "test_name_schedule.moc"
