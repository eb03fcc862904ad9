// Cost of fitting a board to a new window size: every control laid out again at the new factor and
// every picture on show (backdrop, question picture, the faces of a running turn) decoded again at
// the size it is now shown at. Measured from the design size to a full-HD and a 4K window, during
// the memorise phase (faces and names on show), with and without painting the window at once.
// Runs offscreen unless a platform is set; the pictures come from the runtime folders of this build
// (or the folder given as first argument).
// Usage: relayout_bench [RUNTIME_DIR] [REPETITIONS]

#include "board_bench.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString runtime = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(SMOELTJES_BENCH_RUNTIME_DIR);
    const int repetitions = argc > 2 ? std::max(1, atoi(argv[2])) : 30;

    QTemporaryDir dir;
    Bench bench(AppPaths(runtime), dir.filePath(QStringLiteral("scores1.dat")));

    std::printf("relayout of a board from 801x559, %d runs each  wall: median      p90      max"
                "   cpu: median      p90 (ms)\n", repetitions);
    for (const int faces : {4, 6}) {
        Board board = openBoard(bench, faces, QSize(801, 559));
        BoardWindow *window = board.window.get();
        board.model->start(); // the memorise phase: faces and names on show

        for (const QSize size : {QSize(1920, 1061), QSize(3840, 2141)}) {
            for (const bool painted : {false, true}) {
                const auto [f, cpu] = measureWallAndCpu(
                    repetitions, 3, [&] { window->resize(801, 559); },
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
    }
    return 0;
}
