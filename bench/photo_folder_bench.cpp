// What a photo folder costs, in the process: the folder scan the board choice runs (at its start
// and at every look back), a six-face turn's photos decoded by the decoder thread until the turn
// can show (cold: a fresh decoder, nothing kept), the same turn on the board window as it is wired
// now (a fresh window, its picture store empty), and each photo's decoding time and peak memory.
// Usage: photo_folder_bench FOLDER [REPETITIONS] [RUNTIME_DIR]

#include "board_bench.h"

#include "photos/PhotoDecodeQueue.h"
#include "photos/PhotoFaces.h"
#include "photos/PhotoPicture.h"
#include "photos/PhotoSet.h"
#include "photos/TurnPictures.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

qint64 statusKilobytes(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qsizetype(qstrlen(key))).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void printRow(const char *what, const Figures &f)
{
    std::printf("%-46s median %8.2f   p90 %8.2f   max %8.2f ms\n", what, f.median, f.p90, f.max);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER [REPETITIONS] [RUNTIME_DIR]\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const int repetitions = argc > 2 ? std::max(1, atoi(argv[2])) : 20;
    const QString runtime = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral(SMOELTJES_BENCH_RUNTIME_DIR);

    PhotoSet set;
    const Timings scan = measureWallAndCpu(repetitions, 2, [] {}, [&] { set = PhotoSet::scan(folder, PhotoPicture::problem); });
    std::printf("%d photos, %zu passed over\n", set.count(), set.skipped().size());
    printRow("folder scan (wall)", scan.wall);
    printRow("folder scan (cpu)", scan.cpu);
    if (set.count() < 6)
        return 1;

    // The first six photos, at the size of a face's place on a 1920 x 1080 board.
    const QSize place(255, 240);
    std::vector<TurnPictures::Face> faces;
    for (int i = 0; i < 6; ++i)
        faces.push_back({set.photos()[std::size_t(i)].path, set.photos()[std::size_t(i)].name, place});
    std::vector<double> turnMs;
    int placeholders = 0;
    for (int i = 0; i < repetitions + 2; ++i) {
        PhotoDecodeQueue decoder;
        TurnPictures turn(decoder);
        QEventLoop loop;
        QObject::connect(&turn, &TurnPictures::ready, &loop, &QEventLoop::quit);
        QElapsedTimer clock;
        clock.start();
        turn.start(faces);
        if (turn.gathering())
            loop.exec();
        if (i >= 2)
            turnMs.push_back(double(clock.nsecsElapsed()) / 1e6);
        placeholders += turn.placeholderCount();
    }
    printRow("six faces decoded for a turn (decoder thread)", summarise(turnMs));
    std::printf("placeholders over all turns: %d\n", placeholders);

    QTemporaryDir scores;
    Bench bench(AppPaths(runtime), scores.filePath(QStringLiteral("scores1.dat")));
    PhotoFaces photoFaces(set);
    Board board;
    const Timings firstTurn = measureWallAndCpu(
        repetitions, 2,
        [&] {
            board.window.reset();
            board.model.reset();
            board = openBoard(bench, 6, QSize(1920, 1061));
            board.model->setFaceSource(&photoFaces);
        },
        [&] {
            board.model->start();
            board.window->repaint();
        });
    printRow("board's first turn, painted (GUI thread)", firstTurn.wall);
    board.window.reset();
    board.model.reset();

    // Each photo decoded alone at a face's size: its time and how far it raises the peak.
    for (const PhotoSet::Photo &photo : set.photos()) {
        resetPeak();
        const qint64 before = statusKilobytes("VmHWM:");
        QElapsedTimer clock;
        clock.start();
        const QImage shown = PhotoPicture::load(photo.path, place);
        std::printf("  %-34s %s in %6.0f ms, peak +%5.1f MB over %.1f MB resident\n",
                    qPrintable(QFileInfo(photo.path).fileName()), shown.isNull() ? "not decoded" : "decoded",
                    double(clock.nsecsElapsed()) / 1e6, double(statusKilobytes("VmHWM:") - before) / 1024,
                    double(before) / 1024);
    }
    return 0;
}
