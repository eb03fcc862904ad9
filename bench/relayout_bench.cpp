// Cost of fitting a board to a new window size: every control laid out again at the new factor and
// every picture on show (backdrop, question picture, the faces of a running turn) decoded again at
// the size it is now shown at. Measured from the design size to a full-HD and a 4K window, during
// the memorise phase (faces and names on show), with and without painting the window at once.
// Runs offscreen unless a platform is set; the pictures come from the runtime folders of this build
// (or the folder given as first argument).
// Usage: relayout_bench [RUNTIME_DIR] [REPETITIONS]

#include "core/AppPaths.h"
#include "game/BoardModel.h"
#include "game/BoardWindow.h"
#include "game/GameSession.h"
#include "game/RandomChoice.h"
#include "random/DistinctDraw.h"
#include "scores/ScoreStore.h"
#include "sound/EffectPlayer.h"
#include "speech/Speech.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

class InstantDialogs final : public Dialogs
{
public:
    void inform(QWidget *, const QString &, const QString &) override {}
    bool askYesNo(QWidget *, const QString &, const QString &) override { return false; }
    QString askText(QWidget *, const QString &, const QString &) override { return {}; }
};

struct Figures
{
    double median = 0;
    double p90 = 0;
    double max = 0;
};

Figures summarise(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    const std::size_t n = ms.size();
    const std::size_t p90 = (n * 9 + 9) / 10 - 1;
    const double median = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
    return {median, ms[p90], ms.back()};
}

double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Wall time and, steadier on a busy machine, the CPU time the process spent.
std::pair<Figures, Figures> measure(int repetitions, const std::function<void()> &prepare,
                                    const std::function<void()> &step)
{
    constexpr int warmUp = 3;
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

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString runtime = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(SMOELTJES_BENCH_RUNTIME_DIR);
    const int repetitions = argc > 2 ? std::max(1, atoi(argv[2])) : 30;

    QTemporaryDir dir;
    const AppPaths paths(runtime);
    GameSession session{QStringLiteral("Bank"), 0};
    DistinctDraw draw;
    ClockRandomChoice random;
    InstantDialogs dialogs;
    SilentEffectPlayer effects;
    SilentSpeech speech;
    ScoreStore scores(dir.filePath(QStringLiteral("scores1.dat")));

    std::printf("relayout of a board from 801x559, %d runs each  wall: median      p90      max"
                "   cpu: median      p90 (ms)\n", repetitions);
    for (const int faces : {4, 6}) {
        const BoardConfig config = faces == 6 ? BoardConfig::sixFaces() : BoardConfig::fourFaces();
        BoardModel model(config, BoardModel::Services{session, draw, random, scores, effects, paths, speech});
        auto window = std::make_unique<BoardWindow>(model, dialogs, paths);
        window->resize(801, 559);
        window->show();
        QCoreApplication::processEvents();
        model.start(); // the memorise phase: faces and names on show

        for (const QSize size : {QSize(1920, 1061), QSize(3840, 2141)}) {
            for (const bool painted : {false, true}) {
                const auto [f, cpu] = measure(
                    repetitions, [&] { window->resize(801, 559); },
                    [&] {
                        window->resize(size);
                        if (painted)
                            window->repaint();
                    });
                std::printf("%d faces, %4dx%-4d%-28s %8.2f %8.2f %8.2f        %8.2f %8.2f   < 16 ms  %s\n", faces,
                            size.width(), size.height(), painted ? ", painted at once" : "", f.median, f.p90, f.max,
                            cpu.median, cpu.p90, f.median < 16 ? "met" : "NOT MET");
            }
        }
        window.reset();
    }
    return 0;
}
