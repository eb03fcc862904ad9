#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

// The repeats of a key held down, as the platform hands them on: a release and a press at one
// moment, marked as repeats, or (on X11, when the press arrives a little after its release) not
// marked at all. The key went down before: the repeats come on their own.
inline void holdKey(QWidget *target, Qt::Key key, const QString &text, bool marked, int repeats = 4)
{
    static unsigned long moment = 100000;
    for (int i = 0; i < repeats; ++i) {
        moment += 40;
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text, marked);
        release.setTimestamp(moment);
        QApplication::sendEvent(target, &release);
        if (qt_sendShortcutOverrideEvent(target, moment, key, Qt::NoModifier, text, marked))
            continue;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text, marked);
        press.setTimestamp(moment);
        QApplication::sendEvent(target, &press);
    }
}

inline QString keyText(Qt::Key key)
{
    switch (key) {
    case Qt::Key_Return:
        return QStringLiteral("\r");
    case Qt::Key_Space:
        return QStringLiteral(" ");
    case Qt::Key_Escape:
        return QStringLiteral("\x1b");
    default:
        return QKeySequence(key).toString().toLower();
    }
}
