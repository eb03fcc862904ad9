// The learning schedule on own photos:
//  - a class of 25 made-up names played by a forgetting child (tests/support/ForgettingChild.h):
//    turns until the child knows every name, with the schedule and with the designed draw;
//  - the time of a turn (faces chosen, answer kept) with 200 photos and a progress file of 50
//    players, the schedule alone and with the progress file saved, as after every answer.
// Usage: learning_bench [SEEDS (0: no class race)] [TURN REPETITIONS]

#include "support/ClassSimulation.h"

#include "learning/NameLearning.h"
#include "learning/ProgressCsv.h"
#include "learning/ProgressFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <vector>

namespace {

// Summary figures of one list of values, filled by spreadOf.
struct Spread
{
    double median = 0;
    double p90 = 0;
    double min = 0;
    double max = 0;
};

// Sorts, then takes the value at index floor(q * n), clamped to the last; with 30 values the
// median is index 15 and p90 index 27. Callers must not pass an empty list.
Spread spreadOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const auto at = [&](double q) { return values[std::min(values.size() - 1, std::size_t(q * double(values.size())))]; };
    return {at(0.5), at(0.9), values.front(), values.back()};
}

// For each place count and chooser, each seed is played twice: once up to maxTurns to count turns
// until all names are known, once for only 200 turns to count names known then.
void learningRace(int seeds)
{
    constexpr int maxTurns = 2000;
    std::printf("A class of 25, a forgetting child, %d children each; turns until all 25 names are known\n"
                "(%d turns at most: a child not there by then counts as %d), and names known after 200 turns\n",
                seeds, maxTurns, maxTurns);
    std::printf("%-28s %8s %8s %8s %8s   %s\n", "", "median", "p90", "min", "max", "known at 200: median (min-max)");
    for (const int places : {4, 6}) {
        for (const auto chooser : {ClassSimulation::Chooser::Schedule, ClassSimulation::Chooser::DesignedDraw}) {
            std::vector<double> turns;
            std::vector<double> known;
            for (int seed = 1; seed <= seeds; ++seed) {
                const auto all = ClassSimulation::play(chooser, 25, places, maxTurns, unsigned(seed));
                // A negative count means the child did not know all names within maxTurns; it is
                // counted as maxTurns, so p90 and max cap at 2000.
                turns.push_back(all.turnsToKnowAll < 0 ? maxTurns : all.turnsToKnowAll);
                known.push_back(ClassSimulation::play(chooser, 25, places, 200, unsigned(seed)).knownAtEnd);
            }
            const Spread t = spreadOf(turns);
            const Spread k = spreadOf(known);
            std::printf("%d places, %-18s %8.0f %8.0f %8.0f %8.0f   %.0f (%.0f-%.0f)\n", places,
                        chooser == ClassSimulation::Chooser::Schedule ? "schedule" : "designed draw", t.median, t.p90,
                        t.min, t.max, k.median, k.min, k.max);
        }
    }
}

void turnTime(int repetitions)
{
    constexpr int photos = 200;
    constexpr int players = 50;
    const QStringList names = ClassSimulation::madeUpNames(photos);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("voortgang.csv"));
    ManualCalendar calendar;
    SeededChance chance(9);
    {
        // Every player has answered on every photo some days ago.
        ProgressBook book;
        // Each player-name pair gets (player + name) % 4 + 1 answers, wrong when (answer + name) %
        // 3 is 0, dated 0 to 9 days back. For player 1 and name 2 that gives four answers, only
        // the second one wrong, three days back.
        for (int player = 0; player < players; ++player) {
            for (int name = 0; name < photos; ++name) {
                for (int answer = 0; answer <= (player + name) % 4; ++answer)
                    book.answer(QStringLiteral("Speler %1").arg(player), names[name], (answer + name) % 3 != 0,
                                calendar.at.addDays(-((player + name) % 10)));
            }
        }
        // Written before NameLearning is made, so begin has a real file of 50 players to read.
        ProgressFile(path).save(book);
    }
    const auto fileSize = QFileInfo(path).size();

    NameLearning learning(path, calendar, chance);
    // Timed once only: a game's start, which reads the progress file.
    const auto began = std::chrono::steady_clock::now();
    learning.begin(QStringLiteral("Speler 7"), names);
    const double beginMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();

    std::vector<double> scheduleUs;
    std::vector<double> savedUs;
    // The bare schedule, with 200 fresh progress entries and no file, as the baseline the saved
    // path is compared with.
    NameSchedule schedule(std::vector<NameProgress>(photos), calendar, chance);
    // Both are timed in the same round, so they see the same answer pattern: every fifth answer,
    // from the first on, is wrong.
    for (int i = 0; i < repetitions; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        schedule.nextTurn(6);
        schedule.answered(i % 5 != 0);
        const auto t1 = std::chrono::steady_clock::now();
        learning.nextTurn(6);
        learning.answered(i % 5 != 0);
        const auto t2 = std::chrono::steady_clock::now();
        scheduleUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        savedUs.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
    std::printf("\n%d photos, %d players (%lld-byte progress file); a game's start (file read): %.2f ms\n", photos,
                players, static_cast<long long>(fileSize), beginMs);
    {
        // The text alone, without the disk.
        const ProgressBook &book = learning.progress();
        // std::clock counts the process's CPU time over all 20 rounds; dividing by 20 below gives
        // one write plus one read.
        const auto cpuBegan = std::clock();
        std::vector<double> writeMs;
        std::vector<double> readMs;
        for (int i = 0; i < 20; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            const QByteArray text = ProgressCsv::write(book);
            const auto t1 = std::chrono::steady_clock::now();
            const auto read = ProgressCsv::read(text);
            const auto t2 = std::chrono::steady_clock::now();
            writeMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            readMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
            // A failed read is reported, but its times are still kept.
            if (!read)
                std::puts("the progress text does not read back");
        }
        const double cpuMs = 1000.0 * double(std::clock() - cpuBegan) / CLOCKS_PER_SEC / 20;
        std::printf("progress text of %zu rows, wall milliseconds: written %.2f (min %.2f max %.2f), read %.2f (min %.2f max %.2f);\n"
                    "  processor time of one write and read together: %.2f ms\n",
                    book.rows().size(), spreadOf(writeMs).median, spreadOf(writeMs).min, spreadOf(writeMs).max,
                    spreadOf(readMs).median, spreadOf(readMs).min, spreadOf(readMs).max, cpuMs);
    }
    std::printf("%-44s %8s %8s %8s %8s\n", "per turn, microseconds", "median", "p90", "min", "max");
    const Spread s = spreadOf(scheduleUs);
    // The 1000 µs goal is checked only against the bare schedule's median.
    std::printf("%-44s %8.1f %8.1f %8.1f %8.1f   goal < 1000: %s\n", "schedule (faces chosen, answer kept)", s.median,
                s.p90, s.min, s.max, s.median < 1000 ? "met" : "NOT MET");
    const Spread w = spreadOf(savedUs);
    std::printf("%-44s %8.1f %8.1f %8.1f %8.1f\n", "with the progress file saved", w.median, w.p90, w.min, w.max);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Seeds below 0 become 0, which skips the class race; repetitions are at least 1, so the turn
    // lists passed to spreadOf are never empty.
    const int seeds = argc > 1 ? std::max(0, QString::fromLocal8Bit(argv[1]).toInt()) : 30;
    const int repetitions = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 1000;
    if (seeds > 0)
        learningRace(seeds);
    turnTime(repetitions);
    return 0;
}
