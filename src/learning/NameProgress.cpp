#include "learning/NameProgress.h"

#include <QTimeZone>

#include <algorithm>

void NameProgress::answer(bool wasRight, const QDateTime &when)
{
    ++asked;
    if (wasRight)
        ++right;
    box = wasRight ? std::min(box + 1, lastBox) : firstBox;
    // Kept as the file keeps it, so what is saved reads back the same.
    const QDateTime utc = when.toUTC();
    last = QDateTime(utc.date(), QTime(utc.time().hour(), utc.time().minute(), utc.time().second()), QTimeZone::utc());
}
