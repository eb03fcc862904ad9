#pragma once

// The bar under the question: it fills one step a tick, and after the last step the time is up
// and it is empty again.
class Countdown
{
public:
    static constexpr int maximum = 10;

    void reset()
    {
        m_seconds = 1;
        m_bar = 0;
    }
    // One tick; true when it was the last.
    bool tick()
    {
        m_bar = m_seconds;
        if (m_seconds == maximum) {
            reset();
            return true;
        }
        ++m_seconds;
        return false;
    }

    int seconds() const { return m_seconds; }
    int bar() const { return m_bar; }

private:
    int m_seconds = 1;
    int m_bar = 0;
};
