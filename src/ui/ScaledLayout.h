#pragma once

#include "ui/Twips.h"

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

// Lays a window out at any factor from the one design it was built at. Capture the window once it
// is built at design size; apply a scale at every resize. Positions, sizes, fonts, frame lines and
// the pixel lengths in style sheets all follow the factor; pictures are the window's own business.
class ScaledLayout
{
public:
    // Records every control under `window` (not other windows, not the insides of Qt's own
    // composite controls) as it is now: its design.
    void capture(QWidget *window);
    // Lays the controls out at `scale`. Returns false when nothing changed.
    bool apply(const Scale &scale);
    const Scale &scale() const { return m_scale; }

    // A style sheet written in design pixels, also after capture.
    void setStyleSheet(QWidget *widget, const QString &designSheet);

    // A control whose size follows its text: at every factor it is at least as large as its text.
    static void growsWithText(QWidget *widget);

    // Builds a fixed-size window at its design size × the factor of the screen it opens on.
    static void scaleFixedWindow(QWidget *window, ScaledLayout &layout, QSize designSize);

    // A style sheet with its pixel lengths multiplied by `factor`.
    static QString scaledStyleSheet(const QString &designSheet, qreal factor);

private:
    struct Control
    {
        QPointer<QWidget> widget;
        QRect geometry;
        QFont font;
        QString styleSheet;
        int lineWidth = -1;
        int indicator = 0; // the design size of a radio button's or check box's indicator
    };
    Control *find(QWidget *widget);
    void applyLook(Control &control) const;
    // The design sheet at the current factor, with a scaled indicator rule when it has one.
    void applyStyleSheet(QWidget *widget, const QString &designSheet, int indicator) const;

    QPointer<QWidget> m_window;
    std::vector<Control> m_controls;
    Scale m_scale;
    bool m_applied = false;
};
