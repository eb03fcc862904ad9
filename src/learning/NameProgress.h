#pragma once

#include <QDateTime>

// What is known of one player and one name: how often it was asked and answered right, its
// Leitner box (1 to 5) and when it was last asked (in UTC, to the second).
struct NameProgress
{
    static constexpr int firstBox = 1;
    static constexpr int lastBox = 5;

    int asked = 0;
    int right = 0;
    int box = firstBox;
    QDateTime last;

    // One more answer: right moves up a box, wrong or run out goes back to the first.
    void answer(bool wasRight, const QDateTime &when);

    friend bool operator==(const NameProgress &, const NameProgress &) = default;
};
