/*
 * Drives BoardModel from five QTimers, each wired to one model slot. After every phaseChanged or
 * changed signal, follow asks the model which timers should run and for how long. The memorise,
 * countdown and faces-shown timers are single-shot and precise, and they are started with the
 * remaining time the model computes. Only the caption timer is started unconditionally.
 */
#include "game/BoardTimers.h"

#include "game/BoardModel.h"

BoardTimers::BoardTimers(BoardModel &model, QObject *parent)
    : QObject(parent)
    , m_model(model)
{
    // Each timer gets an object name and is parented to this object, so it is deleted with it.
    const std::pair<QTimer *, const char *> timers[] = {{&m_tmrTijd, "tmrTijd"},
                                                        {&m_tmrTijd2, "tmrTijd2"},
                                                        {&m_tmrNamen, "tmrNamen"},
                                                        {&m_tmrTitel, "tmrTitel"},
                                                        {&m_tmrGezichten, "tmrGezichten"}};
    for (const auto &[timer, name] : timers) {
        timer->setObjectName(QLatin1String(name));
        timer->setParent(this);
    }
    // Each of these runs once for what is left of its time, and that to the millisecond.
    for (QTimer *timer : {&m_tmrTijd, &m_tmrTijd2, &m_tmrGezichten}) {
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
    }
    // These intervals are only defaults: follow starts each timer with the interval it passes.
    m_tmrTijd.setInterval(BoardModel::memoriseMilliseconds);
    connect(&m_tmrTijd, &QTimer::timeout, &m_model, &BoardModel::memoriseTimeEnded);
    m_tmrTijd2.setInterval(BoardModel::countdownMilliseconds);
    connect(&m_tmrTijd2, &QTimer::timeout, &m_model, &BoardModel::countdownTick);
    m_tmrNamen.setInterval(NameCaller::pollMilliseconds);
    connect(&m_tmrNamen, &QTimer::timeout, &m_model, &BoardModel::nameTick);
    m_tmrTitel.setInterval(BoardModel::titleMilliseconds);
    connect(&m_tmrTitel, &QTimer::timeout, &m_model, &BoardModel::titleTick);
    m_tmrGezichten.setInterval(BoardModel::facesShownFallbackMilliseconds);
    connect(&m_tmrGezichten, &QTimer::timeout, &m_model, &BoardModel::facesShown);

    // A phase beginning restarts every running timer; a plain change only starts timers that are
    // stopped or stops ones that should not run.
    connect(&m_model, &BoardModel::phaseChanged, this, [this] { follow(true); });
    connect(&m_model, &BoardModel::changed, this, [this] { follow(false); });
    // Brings the timers in line with the model's current state at once.
    follow(false);
    m_tmrTitel.start();
}

void BoardTimers::stopAll()
{
    for (QTimer *timer : {&m_tmrTijd, &m_tmrTijd2, &m_tmrTitel, &m_tmrNamen, &m_tmrGezichten})
        timer->stop();
}

void BoardTimers::follow(bool phaseBegins)
{
    // A timer that should run and is already running is kept as it is, unless a phase begins. For
    // example, tmrTijd with 2500 ms left keeps counting through a changed signal.
    auto run = [phaseBegins](QTimer &timer, bool running, int interval) {
        if (running && (phaseBegins || !timer.isActive()))
            timer.start(interval);
        else if (!running && timer.isActive())
            timer.stop();
    };
    run(m_tmrTijd, m_model.memoriseTimerRunning(), m_model.memoriseRemaining());
    run(m_tmrTijd2, m_model.countdownTimerRunning(), m_model.countdownRemaining());
    run(m_tmrNamen, m_model.namesTimerRunning(), NameCaller::pollMilliseconds);
    // This fallback fires facesShown if the window never reports a paint while the model awaits
    // the faces.
    run(m_tmrGezichten, m_model.awaitingFaces(), BoardModel::facesShownFallbackMilliseconds);
}
