#pragma once

#include <QtGlobal>

#include <functional>
#include <vector>

// Deals out whole numbers of a range so that none repeats within a batch.
// A linear congruential generator with parameters derived from the range size runs through
// every value of the range before any comes back. It is seeded once per range size and then
// keeps running, so each batch is the next stretch of its output.
class DistinctDraw
{
public:
    // Gives a fraction in [0, 1); asked once whenever the generator is seeded.
    using SeedSource = std::function<double()>;

    explicit DistinctDraw(SeedSource seed = clockSeed());

    // Prepares a batch of hi - lo numbers from lo..hi and starts handing out from its first.
    void initGetallen(qint32 lo, qint32 hi);
    // The next number of the batch; after the last one the next batch is prepared.
    // Before any initGetallen, or for an empty batch, gives the lower bound.
    qint32 volgendGetal();
    // The next output of the generator, lo..hi.
    qint32 willekeurigGetal(qint32 lo, qint32 hi);

    const std::vector<qint32> &batch() const { return m_getallen; }
    int getalIndex() const { return m_getalIndex; }
    qint64 multiplier() const { return m_a; }
    qint64 increment() const { return m_c; }

    static SeedSource clockSeed();

private:
    void deriveParameters(qint64 m);

    SeedSource m_seed;
    std::vector<qint32> m_getallen;
    int m_getalIndex = 0;
    qint32 m_ondergrens = 0;
    qint32 m_bovengrens = 0;

    qint64 m_m = 0;
    qint64 m_a = 0;
    qint64 m_c = 0;
    double m_seedFraction = 0.0;
    bool m_freshlySeeded = false;
    qint64 m_x = 0;
};
