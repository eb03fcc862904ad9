#pragma once

#include <QObject>
#include <QTimer>

class BoardModel;

// The board's timers, named as in the design: tmrTijd ends the memorise time, tmrTijd2 ticks the
// countdown, tmrNamen says the next name and tmrTitel scrolls the caption. Which of the first three
// run, and how fast, follows from the model's phase and the tempo of the turn; as a phase begins,
// its timers start over. Everything else the model announces only starts or stops a timer that
// should (or should no longer) run, so a running one keeps its time.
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
};
