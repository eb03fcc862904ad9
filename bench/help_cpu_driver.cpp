// One help window scrolling by its own timer beside an empty board, for a given number of
// seconds: the process that bench/help_cpu.sh watches.

#include "help/HelpWindows.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s HELP_FILE SECONDS\n", argv[0]);
        return 2;
    }
    QWidget board;
    board.resize(800, 600);
    board.show();
    HelpWindows help(QString::fromLocal8Bit(argv[1]));
    help.open(&board);
    QTimer::singleShot(std::atoi(argv[2]) * 1000, &app, &QCoreApplication::quit);
    return app.exec();
}
