/*
 * Each batch is filled by drawing values of lo..hi from a linear congruential generator, x' = (a·x
 * + c) mod m with m = hi - lo + 1, and drawing again on a value the batch already holds.
 * deriveParameters() reruns and reseeds only when the range size changes; otherwise each draw
 * continues from m_x.
 */
#include "random/DistinctDraw.h"

#include <QDateTime>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

DistinctDraw::DistinctDraw(SeedSource seed)
    : m_seed(std::move(seed))
{
}

DistinctDraw::SeedSource DistinctDraw::clockSeed()
{
    return [] {
        QRandomGenerator generator(quint32(QDateTime::currentMSecsSinceEpoch()));
        return generator.generateDouble();
    };
}

void DistinctDraw::initGetallen(qint32 lo, qint32 hi)
{
    m_getallen.clear();
    m_getalIndex = 0;
    m_ondergrens = lo;
    m_bovengrens = hi;
    // A batch holds hi - lo numbers, one fewer than the hi - lo + 1 values drawn from, so one
    // value of the range stays out of each batch: lo 0, hi 5 gives five of six.
    const qint64 size = qint64(hi) - lo;
    for (qint64 i = 0; i < size; ++i) {
        qint32 value = willekeurigGetal(lo, hi);
        while (std::find(m_getallen.begin(), m_getallen.end(), value) != m_getallen.end())
            value = willekeurigGetal(lo, hi);
        m_getallen.push_back(value);
    }
}

qint32 DistinctDraw::volgendGetal()
{
    if (m_getallen.empty())
        return m_ondergrens;
    const qint32 value = m_getallen[std::size_t(m_getalIndex)];
    // After the last number the next batch is drawn at once and the index goes back to 0.
    if (m_getalIndex == int(m_getallen.size()) - 1)
        initGetallen(m_ondergrens, m_bovengrens);
    else
        ++m_getalIndex;
    return value;
}

void DistinctDraw::deriveParameters(qint64 m)
{
    m_m = m;

    std::vector<qint64> factors;
    qint64 rest = m;
    // Trial division keeps each distinct prime once; m = 12 gives factors 2 and 3, product 6,
    // doubled for 4 | 12 to 12, so a = 13 and c starts at floor(7.92) = 7, which passes.
    for (qint64 d = 2; d * d <= rest;) {
        if (rest % d == 0) {
            if (factors.empty() || factors.back() != d)
                factors.push_back(d);
            rest /= d;
        } else {
            ++d;
        }
    }
    if (rest > 1 && (factors.empty() || factors.back() != rest))
        factors.push_back(rest);

    qint64 product = 1;
    for (qint64 p : factors)
        product *= p;
    if (m % 4 == 0)
        product *= 2;
    m_a = 1 + product;

    // c must share no prime factor with m (and not be a multiple of a) for a full period.
    m_c = qint64(std::floor(double(m) * 0.66));
    auto passes = [&](qint64 c) {
        for (qint64 p : factors) {
            if (c % p == 0 || c % m_a == 0)
                return false;
        }
        return true;
    };
    if (!factors.empty()) {
        while (!passes(m_c))
            --m_c;
    }

    m_seedFraction = m_seed ? m_seed() : 0.0;
    m_freshlySeeded = true;
}

qint32 DistinctDraw::willekeurigGetal(qint32 lo, qint32 hi)
{
    const qint64 n = qint64(hi) - lo + 1;
    // Only when hi is below lo.
    if (n <= 0)
        return lo;
    if (n != m_m)
        deriveParameters(n);

    if (m_freshlySeeded) {
        // The first step starts from a fraction: round half to even, as the platform's
        // integer conversion does.
        const double next = std::nearbyint(double(m_a) * m_seedFraction + double(m_c));
        // With m 12, a 13, c 7 and fraction 0.5: 6.5 + 7 = 13.5 rounds to 14, and 14 % 12 gives x
        // = 2.
        m_x = qint64(next) % m_m;
        m_freshlySeeded = false;
    } else {
        // a mod m keeps the product within 64 bits for any 32-bit range.
        const quint64 m = quint64(m_m);
        m_x = qint64(((quint64(m_a) % m) * quint64(m_x) + quint64(m_c)) % m);
    }
    return qint32(m_x + lo);
}
