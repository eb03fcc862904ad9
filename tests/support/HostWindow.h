#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

// A plain window of a common screen's size, shown and active, for the game's boxes to lie over
// and take the keyboard in.
struct HostWindow
{
    HostWindow()
    {
        window.resize(1280, 1024);
        window.show();
        QApplication::setActiveWindow(&window);
        active = QTest::qWaitForWindowActive(&window);
    }
    QWidget window;
    bool active = false;
};
