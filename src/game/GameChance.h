#pragma once

#include "game/RandomChoice.h"
#include "learning/Chance.h"

// The game's random source, as the learning schedule asks it.
class GameChance final : public Chance
{
public:
    explicit GameChance(RandomChoice &random) : m_random(random) {}
    int below(int n) override { return n > 0 ? m_random.upTo(n) - 1 : 0; }

private:
    RandomChoice &m_random;
};
