#pragma once

#include <QRect>
#include <QSize>

class QAbstractButton;

// Where the parts of a check box or a radio button stand, and how they are drawn, at the window's
// scale: the indicator and the icon at least as tall as the letters beside them, with gaps that
// grow with the factor. The style's own indicators stay small whatever the font.
struct OptionLook
{
    QRect indicator;
    QRect icon; // empty when the option has no icon
    QRect text;

    static OptionLook of(const QAbstractButton *button);
    // Room for the whole option at its font.
    static QSize sizeHint(const QAbstractButton *button);
    // A round indicator for a radio button, a square one with a tick for a check box.
    static void paint(QAbstractButton *button, bool round);
};
