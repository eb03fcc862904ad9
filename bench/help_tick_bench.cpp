// Time of one help tick (copy the gradient, draw the lines, put the frame on screen) for a short
// and a very long help text. Run under xvfb-run for a real X11 screen, or with
// QT_QPA_PLATFORM=offscreen. Prints the median and spread of single ticks in microseconds.

#include "help/HelpWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QString writeHelpFile(const QTemporaryDir &dir, int lines)
{
    const QString path = dir.filePath(QStringLiteral("Help%1.txt").arg(lines));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    for (int i = 1; i <= lines; ++i) {
        if (i % 5 == 0)
            file.write("\r\n");
        else
            file.write(QStringLiteral("Regel %1: kijk goed en onthoud de namen.\r\n").arg(i).toLatin1());
    }
    return path;
}

struct Figures
{
    double median;
    double p90;
    double max;
};

Figures measure(const QString &path, int warmUpTicks, int ticks)
{
    HelpWindow window(path);
    window.findChild<QTimer *>(QStringLiteral("tmrVeld"))->stop();
    window.show();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    for (int i = 0; i < warmUpTicks; ++i)
        window.tick();

    std::vector<double> micros;
    micros.reserve(std::size_t(ticks));
    QElapsedTimer clock;
    for (int i = 0; i < ticks; ++i) {
        clock.start();
        window.tick();
        micros.push_back(double(clock.nsecsElapsed()) / 1000.0);
    }
    std::sort(micros.begin(), micros.end());
    return {micros[micros.size() / 2], micros[micros.size() * 9 / 10], micros.back()};
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
    struct Case
    {
        int lines;
        int warmUp;
    };
    // The long text is also measured deep inside, to show that its length costs nothing.
    for (const Case c : {Case{60, 300}, Case{3000, 300}, Case{3000, 30000}}) {
        const Figures f = measure(writeHelpFile(dir, c.lines), c.warmUp, 2000);
        std::printf("%4d lines, after %5d ticks: median %7.1f us, 90%% %7.1f us, max %7.1f us\n",
                    c.lines, c.warmUp, f.median, f.p90, f.max);
    }
    return 0;
}
