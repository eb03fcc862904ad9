#pragma once

#include <QtGlobal>

// Milliseconds from some fixed moment, never going back. The board reads time only through one,
// so tests can hand it a clock they move themselves.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual qint64 milliseconds() const = 0;

    // The machine's monotonic clock.
    static const Clock &steady();
};
