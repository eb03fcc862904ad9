// Cost of the two steps a player waits for during play, on the real board window:
//  - a new turn (draw, names, question, the face pictures put on the board), with the pictures the
//    window keeps and with a fresh window whose picture store is still empty;
//  - the answer check, with the mark painted, the box answered at once, no sound, the score file
//    rewritten and the next turn set up.
// Runs offscreen unless a platform is set. The score file lives in a temporary folder; the pictures
// and sounds come from the runtime folders of this build (or the folder given as first argument).
// Usage: turn_bench [RUNTIME_DIR] [REPETITIONS]

#include "board_bench.h"

#include "scores/Placement.h"

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdio>

namespace {

Figures measure(int repetitions, const std::function<void()> &prepare, const std::function<void()> &step)
{
    return measureWallAndCpu(repetitions, 5, prepare, step).wall;
}

void printRow(const char *what, const Figures &f, double goalMs)
{
    std::printf("%-50s %8.2f %8.2f %8.2f", what, f.median, f.p90, f.max);
    if (goalMs > 0)
        std::printf("   < %2.0f ms  %s\n", goalMs, f.median < goalMs ? "met" : "NOT MET");
    else
        std::printf("   (for comparison)\n");
}

Figures newTurnKeptPictures(Bench &bench, int faces, int repetitions)
{
    Board board = openBoard(bench, faces);
    board.model->start();
    // Each turn follows a question panel, as after an answer.
    return measure(repetitions, [&] { board.model->memoriseTimeEnded(); }, [&] { board.model->newTurn(); });
}

// The same, with the window painted at once instead of at the next pass of the event loop.
Figures newTurnPainted(Bench &bench, int faces, int repetitions)
{
    Board board = openBoard(bench, faces);
    board.model->start();
    return measure(repetitions, [&] { board.model->memoriseTimeEnded(); },
                   [&] {
                       board.model->newTurn();
                       board.window->repaint();
                   });
}

Figures newTurnFreshWindow(Bench &bench, int faces, int repetitions)
{
    Board board;
    return measure(
        repetitions,
        [&] {
            board.window.reset();
            board.model.reset();
            board = openBoard(bench, faces);
        },
        [&] { board.model->newTurn(); });
}

Figures fourGifsCold(const AppPaths &paths, int repetitions)
{
    int first = 0;
    return measure(
        repetitions, [] {},
        [&] {
            // Four different faces each time, as a turn draws them.
            for (int i = 0; i < 4; ++i) {
                QImageReader reader(paths.picture(QStringLiteral("SM%1.gif").arg((first + i) % 14)));
                const QPixmap face = QPixmap::fromImage(reader.read());
                if (face.isNull())
                    std::fprintf(stderr, "turn_bench: cannot read %s\n", qPrintable(reader.fileName()));
            }
            first = (first + 4) % 14;
        });
}

Figures answerCheck(Bench &bench, int faces, int repetitions)
{
    Board board = openBoard(bench, faces);
    BoardModel &model = *board.model;
    model.start();
    int round = 0;
    return measure(
        repetitions,
        [&] {
            model.memoriseTimeEnded();
            // Right and wrong answers in turn; both rewrite the score file.
            int pick = 0;
            for (int i = 0; i < BoardModel::optionCount; ++i)
                if ((model.optionCaption(i) == model.solution()) == (round % 2 == 0))
                    pick = i;
            model.selectOption(pick);
            ++round;
        },
        [&] { model.checkAnswer(); });
}

// The score file part of the answer check on its own, as the model does it.
Figures scoreUpdate(Bench &bench, int repetitions)
{
    TopTien list;
    qint64 points = 0;
    return measure(repetitions, [] {}, [&] {
        bench.scores.load(list);
        placeScore(list, ScoreEntry{QStringLiteral("Bank"), ++points, 1});
        bench.scores.save(list);
        bench.scores.load(list);
    });
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtimeDir;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
    QApplication app(argc, argv);

    const QString runtime = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(SMOELTJES_BENCH_RUNTIME_DIR);
    const int repetitions = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 200;
    const AppPaths paths(runtime);
    if (!QFile::exists(paths.picture(QStringLiteral("SM0.gif")))) {
        std::fprintf(stderr, "turn_bench: no Beeld folder in %s\n", qPrintable(runtime));
        return 1;
    }

    QTemporaryDir dataDir;
    const QString scorePath = dataDir.filePath(QStringLiteral("scores1.dat"));
    // A full list to start from, so that every save writes ten entries.
    QFile::copy(paths.data(QStringLiteral("scores1.dat")), scorePath);
    QFile::setPermissions(scorePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    Bench bench(paths, scorePath);

    std::printf("turn_bench: %d repetitions, platform %s, Qt %s, score file %s\n", repetitions,
                qPrintable(QGuiApplication::platformName()), qVersion(), qPrintable(scorePath));
    QFile loadavg(QStringLiteral("/proc/loadavg"));
    if (loadavg.open(QIODevice::ReadOnly))
        std::printf("load average: %s", loadavg.readLine().constData());
    std::printf("%-50s %8s %8s %8s   %s\n", "step (ms)", "median", "p90", "max", "goal (median)");
    for (const int faces : {4, 6}) {
        const QByteArray n = QByteArray::number(faces);
        printRow(("newTurn, " + n + " faces, pictures kept by the window").constData(),
                 newTurnKeptPictures(bench, faces, repetitions), 5);
        printRow(("newTurn + repaint, " + n + " faces, pictures kept").constData(),
                 newTurnPainted(bench, faces, repetitions), 0);
        printRow(("newTurn, " + n + " faces, fresh board window (cold)").constData(),
                 newTurnFreshWindow(bench, faces, repetitions), 5);
    }
    printRow("4 SM*.gif read with QImageReader (cold)", fourGifsCold(paths, repetitions), 0);
    printRow("score file: load, place, save, load", scoreUpdate(bench, repetitions), 0);
    for (const int faces : {4, 6}) {
        const QByteArray n = QByteArray::number(faces);
        printRow(("checkAnswer incl. score file, " + n + " faces").constData(),
                 answerCheck(bench, faces, repetitions), 20);
    }
    return 0;
}
