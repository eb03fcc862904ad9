#pragma once

// What the screenshot benchmarks share: waiting with the event loop running, and saving the whole
// screen as a PNG whose path is printed.

#include <QEventLoop>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QTimer>

#include <cstdio>

// Lets timers, decoders and the window manager do `ms` milliseconds of work.
inline void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The whole screen, as it is now, into `file`.
inline void saveScreen(const QString &file)
{
    QGuiApplication::primaryScreen()->grabWindow(0).save(file);
    std::printf("%s\n", qPrintable(file));
}
