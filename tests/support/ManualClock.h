#pragma once

#include "game/Clock.h"

// A clock that moves only when the test moves it.
class ManualClock final : public Clock
{
public:
    qint64 now = 0;
    void advance(qint64 ms) { now += ms; }
    qint64 milliseconds() const override { return now; }
};
