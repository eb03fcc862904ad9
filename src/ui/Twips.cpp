/*
 * Finds the factor a window is drawn at. It uses the one a ScaledLayout stored on the window, or
 * else the design area fitted into a screen's available geometry.
 */
#include "ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

qreal Scale::forScreen(const QScreen *screen)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 1.0;
    return fitting(screen->availableGeometry().size()).factor;
}

qreal Scale::of(const QWidget *widget)
{
    if (!widget)
        return forScreen(nullptr);
    // designScale is the property ScaledLayout::apply sets on the window it lays out.
    const QVariant laidOut = widget->window()->property("designScale");
    if (laidOut.isValid())
        return laidOut.toReal();
    return forScreen(widget->screen());
}
