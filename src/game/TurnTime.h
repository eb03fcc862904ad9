#pragma once

#include "game/Clock.h"

// How long a turn has run: it stands still while the turn waits and goes on from there.
class TurnTime
{
public:
    explicit TurnTime(const Clock &clock) : m_clock(clock) {}

    // From zero, running.
    void restart()
    {
        m_start = m_clock.milliseconds();
        m_stoodAt = -1;
    }
    void stand()
    {
        if (m_stoodAt < 0)
            m_stoodAt = m_clock.milliseconds();
    }
    void goOn()
    {
        if (m_stoodAt >= 0)
            m_start += m_clock.milliseconds() - m_stoodAt;
        m_stoodAt = -1;
    }
    qint64 elapsed() const { return (m_stoodAt >= 0 ? m_stoodAt : m_clock.milliseconds()) - m_start; }

private:
    const Clock &m_clock;
    qint64 m_start = 0;
    qint64 m_stoodAt = -1;
};
