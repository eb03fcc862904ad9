#include "game/BoardTimers.h"

#include "game/BoardModel.h"

BoardTimers::BoardTimers(BoardModel &model, QObject *parent)
    : QObject(parent)
    , m_model(model)
{
    const std::pair<QTimer *, const char *> timers[] = {
        {&m_tmrTijd, "tmrTijd"}, {&m_tmrTijd2, "tmrTijd2"}, {&m_tmrNamen, "tmrNamen"}, {&m_tmrTitel, "tmrTitel"}};
    for (const auto &[timer, name] : timers) {
        timer->setObjectName(QLatin1String(name));
        timer->setParent(this);
    }
    m_tmrTijd.setInterval(BoardModel::memoriseMilliseconds);
    connect(&m_tmrTijd, &QTimer::timeout, &m_model, &BoardModel::memoriseTimeEnded);
    m_tmrTijd2.setInterval(BoardModel::countdownMilliseconds);
    connect(&m_tmrTijd2, &QTimer::timeout, &m_model, &BoardModel::countdownTick);
    connect(&m_tmrNamen, &QTimer::timeout, &m_model, &BoardModel::nameTick);
    m_tmrTitel.setInterval(BoardModel::titleMilliseconds);
    connect(&m_tmrTitel, &QTimer::timeout, &m_model, &BoardModel::titleTick);

    connect(&m_model, &BoardModel::phaseChanged, this, [this] { follow(true); });
    connect(&m_model, &BoardModel::changed, this, [this] { follow(false); });
    follow(false);
    m_tmrTitel.start();
}

void BoardTimers::stopAll()
{
    m_tmrTijd.stop();
    m_tmrTijd2.stop();
    m_tmrTitel.stop();
    m_tmrNamen.stop();
}

void BoardTimers::follow(bool phaseBegins)
{
    auto run = [phaseBegins](QTimer &timer, bool running, int interval) {
        if (running && (phaseBegins || !timer.isActive()))
            timer.start(interval);
        else if (!running && timer.isActive())
            timer.stop();
    };
    run(m_tmrTijd, m_model.memoriseTimerRunning(), m_model.memoriseInterval());
    run(m_tmrTijd2, m_model.countdownTimerRunning(), m_model.countdownInterval());
    run(m_tmrNamen, m_model.namesTimerRunning(), m_model.nameStepInterval());
}
