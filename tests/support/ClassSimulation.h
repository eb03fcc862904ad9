/*
 * Simulates a class learning names over many turns. play() has either the NameSchedule or a
 * TurnDealer pick each turn's shown faces and asked face. A ForgettingChild answers before it sees
 * that turn's faces, and only the schedule is told whether the answer was right. Every random
 * source is seeded from the one seed passed in, so a run with the same arguments repeats exactly.
 * The outcome records the first turn by which every name was known, and how many names were known
 * after the last turn.
 */
#pragma once

#include "ForgettingChild.h"
#include "LearningFakes.h"
#include "NamedFaces.h"

#include "game/BoardConfig.h"
#include "game/RandomChoice.h"
#include "game/TurnDealer.h"
#include "learning/NameSchedule.h"
#include "random/DistinctDraw.h"

#include <QStringList>

#include <random>

// A class of made-up names played by a forgetting child, with the learning schedule or the
// designed draw choosing the faces.
namespace ClassSimulation {

// Returns a uniform value from 1 to n, and 1 whenever n is below 1. The fixed seed makes the
// sequence repeatable.
class SeededChoice final : public RandomChoice
{
public:
    explicit SeededChoice(unsigned seed) : m_engine(seed) {}
    int upTo(int n) override { return std::uniform_int_distribution<int>(1, std::max(n, 1))(m_engine); }

private:
    std::mt19937 m_engine;
};

// The first 25 names come from the fixed list. Later ones are numbered by position, so a count of
// 27 ends with "Kind 26" and "Kind 27".
inline QStringList madeUpNames(int count)
{
    static const QStringList first{
        QStringLiteral("Noah"), QStringLiteral("Daan"), QStringLiteral("Bram"), QStringLiteral("Lucas"),
        QStringLiteral("Liam"), QStringLiteral("Tess"), QStringLiteral("Finn"), QStringLiteral("Nora"),
        QStringLiteral("Saar"), QStringLiteral("Fleur"), QStringLiteral("Emma"), QStringLiteral("Julia"),
        QStringLiteral("Sem"), QStringLiteral("Mila"), QStringLiteral("Levi"), QStringLiteral("Zoë"),
        QStringLiteral("Luuk"), QStringLiteral("Yara"), QStringLiteral("Milan"), QStringLiteral("Lotte"),
        QStringLiteral("Jesse"), QStringLiteral("Sophie"), QStringLiteral("Thijs"), QStringLiteral("Anna"),
        QStringLiteral("Kemal")};
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(i < first.size() ? first[i] : QStringLiteral("Kind %1").arg(i + 1));
    return names;
}

struct Outcome
{
    int turnsToKnowAll = -1;  // -1: not within the turns played
    int knownAtEnd = 0;
};

enum class Chooser { Schedule, DesignedDraw };

// A places value of 6 gives the six-face board, and any other value gives the four-face board.
inline Outcome play(Chooser chooser, int names, int places, int turns, unsigned seed)
{
    ForgettingChild child(names, seed);
    SeededChance chance(seed + 1000);
    ManualCalendar calendar;
    NameSchedule schedule(std::vector<NameProgress>(std::size_t(names)), calendar, chance);
    const BoardConfig config = places == 6 ? BoardConfig::sixFaces() : BoardConfig::fourFaces();
    const NamedFaces faces(madeUpNames(names));
    // The draw always returns seed%97/97. For example, seed 100 gives 3/97, about 0.031.
    DistinctDraw draw([seed] { return double(seed % 97) / 97.0; });
    SeededChoice choice(seed + 2000);
    const TurnDealer dealer(config, draw, choice);

    Outcome outcome;
    for (int turn = 0; turn < turns; ++turn) {
        std::vector<int> shown;
        int asked = -1;
        if (chooser == Chooser::Schedule) {
            const ScheduledTurn next = schedule.nextTurn(places);
            shown = next.faces;
            asked = next.askedFace;
        } else {
            const DealtTurn dealt = dealer.deal(faces, {});
            // Only the first places dealt faces are counted as shown.
            shown.assign(dealt.faces.begin(), dealt.faces.begin() + places);
            asked = dealt.askedFace;
        }
        // Answered from what the child had before this turn's faces; then they are seen.
        const bool right = child.answer(asked, turn);
        child.see(shown, turn);
        // The dealer gets no feedback, so only the schedule learns from answers.
        if (chooser == Chooser::Schedule)
            schedule.answered(right);
        // Recorded once, as a 1-based turn count, the first time every name counts as known.
        if (outcome.turnsToKnowAll < 0 && child.known(turn) == names)
            outcome.turnsToKnowAll = turn + 1;
    }
    outcome.knownAtEnd = child.known(turns - 1);
    return outcome;
}

} // namespace ClassSimulation
