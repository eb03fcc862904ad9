/*
 * Serves the machine's UTC clock through one function-local static SystemCalendar shared by all
 * callers.
 */
#include "learning/Calendar.h"

namespace {

class SystemCalendar final : public Calendar
{
public:
    QDateTime now() const override { return QDateTime::currentDateTimeUtc(); }
};

} // namespace

const Calendar &Calendar::system()
{
    static const SystemCalendar calendar;
    return calendar;
}
