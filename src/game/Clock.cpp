/*
 * Backs Clock::steady() with one function-local QElapsedTimer, started at the first call, so every
 * reading counts milliseconds from that moment.
 */
#include "game/Clock.h"

#include <QElapsedTimer>

namespace {

class SteadyClock final : public Clock
{
public:
    SteadyClock() { m_timer.start(); }
    qint64 milliseconds() const override { return m_timer.elapsed(); }

private:
    QElapsedTimer m_timer;
};

} // namespace

const Clock &Clock::steady()
{
    static const SteadyClock clock;
    return clock;
}
