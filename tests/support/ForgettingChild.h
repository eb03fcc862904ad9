#pragma once

#include <cmath>
#include <random>
#include <vector>

// A made-up child who learns names by seeing them and forgets them as turns go by. The memory of a
// name fades as exp(-turns since last seen / stability). Seeing a name with its face adds a turn
// of stability; recalling it from memory multiplies it, the more the more it had faded (spaced
// retrieval), while a miss takes some away. In a turn the child also has the
// faces just memorised: some answers come from that, and the rest are guesses among four names.
class ForgettingChild
{
public:
    static constexpr double justSeenChance = 0.3;
    static constexpr int options = 4;
    // Turns over which a name seen once fades to a third.
    static constexpr double firstStability = 2.0;
    // A name is known when it would still be recalled with this chance this many turns on.
    static constexpr double knownChance = 0.8;
    static constexpr int knownAfterTurns = 25;

    ForgettingChild(int names, unsigned seed) : m_names(std::size_t(names)), m_engine(seed) {}

    // The answer on `name`, asked in `turn` after memorising the turn's faces.
    bool answer(int name, int turn)
    {
        Memory &memory = m_names[std::size_t(name)];
        const double recall = memory.recall(turn);
        if (chance() < recall) {
            memory.stability *= 1.5 + 3.0 * (1.0 - recall);
            return true;
        }
        memory.stability = std::max(firstStability, memory.stability * 0.7);
        return chance() < justSeenChance || chance() < 1.0 / options;
    }
    // The turn's faces were shown with their names.
    void see(const std::vector<int> &faces, int turn)
    {
        for (const int face : faces) {
            Memory &memory = m_names[std::size_t(face)];
            memory.stability = memory.lastSeen < 0 ? firstStability : memory.stability + 1.0;
            memory.lastSeen = turn;
        }
    }
    bool knows(int name, int turn) const
    {
        return m_names[std::size_t(name)].recall(turn + knownAfterTurns) >= knownChance;
    }
    int known(int turn) const
    {
        int count = 0;
        for (std::size_t i = 0; i < m_names.size(); ++i)
            count += knows(int(i), turn) ? 1 : 0;
        return count;
    }

private:
    struct Memory
    {
        double stability = 0.0;
        int lastSeen = -1;
        double recall(int turn) const
        {
            return lastSeen < 0 ? 0.0 : std::exp(-double(turn - lastSeen) / stability);
        }
    };

    double chance() { return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine); }

    std::vector<Memory> m_names;
    std::mt19937 m_engine;
};
