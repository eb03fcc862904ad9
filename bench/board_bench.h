#pragma once

// What the benchmarks on the real board window share: a board wired as the program wires it (with
// boxes that close at once and no sound), and timing a step many times over.

#include "core/AppPaths.h"
#include "game/BoardModel.h"
#include "game/BoardWindow.h"
#include "game/GameSession.h"
#include "game/PlaySettings.h"
#include "game/RandomChoice.h"
#include "photos/QueuedPhotoDecoder.h"
#include "random/DistinctDraw.h"
#include "scores/ScoreStore.h"
#include "sound/SoundEffects.h"
#include "speech/Speech.h"
#include "ui/Dialogs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSize>

#include <time.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Every box is closed the moment it opens.
class InstantDialogs final : public Dialogs
{
public:
    void inform(QWidget *, const QString &, const QString &) override {}
    bool askYesNo(QWidget *, const QString &, const QString &) override { return false; }
    QString askText(QWidget *, const QString &, const QString &) override { return {}; }
};

// What one board needs for its whole life, as the program wires it.
struct Bench
{
    Bench(AppPaths programPaths, const QString &scorePath)
        : paths(std::move(programPaths))
        , scores(scorePath)
    {
    }

    AppPaths paths;
    GameSession session{QStringLiteral("Bank"), 0};
    DistinctDraw draw;
    ClockRandomChoice random;
    InstantDialogs dialogs;
    SilentSoundEffects effects;
    SilentSpeech speech;
    ScoreStore scores;
    PlaySettingsStore settings{paths.settingsFile()};
    QueuedPhotoDecoder photoDecoder;
};

struct Board
{
    std::unique_ptr<BoardModel> model;
    std::unique_ptr<BoardWindow> window;  // destroyed before the model it shows
};

// A board of 4 or 6 faces on screen, at `size` when one is given.
inline Board openBoard(Bench &bench, int faces, QSize size = {})
{
    Board board;
    const BoardConfig config = faces == 6 ? BoardConfig::sixFaces() : BoardConfig::fourFaces();
    board.model = std::make_unique<BoardModel>(
        config, BoardModel::Services{bench.session, bench.draw, bench.random, bench.scores, bench.effects,
                                     bench.paths, bench.speech, bench.settings});
    board.window = std::make_unique<BoardWindow>(*board.model, bench.dialogs, bench.paths, bench.photoDecoder);
    if (size.isValid())
        board.window->resize(size);
    board.window->show();
    QCoreApplication::processEvents();
    return board;
}

struct Figures
{
    double median = 0;
    double p90 = 0;
    double max = 0;
};

inline Figures summarise(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    const std::size_t n = ms.size();
    // Nearest rank: the smallest value with at least 90 % of the samples at or below it.
    const std::size_t p90 = (n * 9 + 9) / 10 - 1;
    const double median = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
    return {median, ms[p90], ms.back()};
}

inline double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Wall time and, steadier on a busy machine, the CPU time the process spent.
struct Timings
{
    Figures wall;
    Figures cpu;
};

// Runs prepare (not timed) and then step (timed) the given number of times, after a few untimed
// rounds that load the image plugins and fill the caches of the font engine.
inline Timings measureWallAndCpu(int repetitions, int warmUp, const std::function<void()> &prepare,
                                 const std::function<void()> &step)
{
    std::vector<double> wall;
    std::vector<double> cpu;
    QElapsedTimer clock;
    for (int i = 0; i < warmUp + repetitions; ++i) {
        prepare();
        const double cpuBefore = cpuMs();
        clock.start();
        step();
        const qint64 ns = clock.nsecsElapsed();
        const double cpuUsed = cpuMs() - cpuBefore;
        if (i >= warmUp) {
            wall.push_back(double(ns) / 1e6);
            cpu.push_back(cpuUsed);
        }
    }
    return {summarise(std::move(wall)), summarise(std::move(cpu))};
}
