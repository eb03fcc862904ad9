#pragma once

#include <QRandomGenerator>

// Picks a whole number from 1 to n, each with equal chance. Tests pass a scripted one.
class RandomChoice
{
public:
    virtual ~RandomChoice() = default;
    virtual int upTo(int n) = 0;
};

class ClockRandomChoice final : public RandomChoice
{
public:
    ClockRandomChoice();
    int upTo(int n) override;

private:
    QRandomGenerator m_generator;
};
