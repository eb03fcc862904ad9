#pragma once

#include <QObject>
#include <QTimer>

class BoardModel;

// The board's timers, named as in the design: tmrTijd ends the memorise time, tmrTijd2 ticks the
// countdown, tmrNamen looks after the spoken names and tmrTitel scrolls the caption; tmrGezichten
// starts a turn whose faces were never reported painted. Which of them run, and for how long,
// follows from the model: tmrTijd and tmrTijd2 run once for what is left of their time, so a turn
// that waited goes on where it stood. As a phase begins its timers start over; everything else
// the model announces only starts or stops a timer that should (or should no longer) run, so a
// running one keeps its time. The caption scrolls whatever the turn does.
class BoardTimers : public QObject
{
    Q_OBJECT

public:
    // The caption starts scrolling at once.
    BoardTimers(BoardModel &model, QObject *parent);

    // As the board closes.
    void stopAll();

private:
    void follow(bool phaseBegins);

    BoardModel &m_model;
    QTimer m_tmrTijd;
    QTimer m_tmrTijd2;
    QTimer m_tmrNamen;
    QTimer m_tmrTitel;
    QTimer m_tmrGezichten;
};
