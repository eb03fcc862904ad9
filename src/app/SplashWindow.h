#pragma once

#include "ui/ScaledLayout.h"

#include <QTimer>
#include <QWidget>

// The first window: the name of the game and its maker for three seconds. Its one timer tick
// starts everything else.
class SplashWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int startDelayMilliseconds = 3000;

    explicit SplashWindow(QWidget *parent = nullptr);

signals:
    void startRequested();

private:
    QTimer m_timer1;
    ScaledLayout m_layout;
};
