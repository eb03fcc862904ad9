#pragma once

// Picks a whole number from 0 to n - 1, each with equal chance. The schedule asks only this, so the
// game can hand in its own random source and tests a scripted one.
class Chance
{
public:
    virtual ~Chance() = default;
    virtual int below(int n) = 0;
};
