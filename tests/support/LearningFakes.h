#pragma once

#include "learning/Calendar.h"
#include "learning/Chance.h"

#include <QDateTime>
#include <QTimeZone>

#include <random>

// A repeatable random source: the same seed gives the same game.
class SeededChance final : public Chance
{
public:
    explicit SeededChance(unsigned seed = 1) : m_engine(seed) {}
    int below(int n) override
    {
        return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(m_engine);
    }

private:
    std::mt19937 m_engine;
};

// A calendar that moves only when the test moves it.
class ManualCalendar final : public Calendar
{
public:
    QDateTime at{QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc()};
    QDateTime now() const override { return at; }
};
