#pragma once

#include <QDateTime>

// The date and time now. Progress is dated by one, so tests can hand in a calendar they move.
class Calendar
{
public:
    virtual ~Calendar() = default;
    virtual QDateTime now() const = 0;

    // The machine's clock, in UTC.
    static const Calendar &system();
};
