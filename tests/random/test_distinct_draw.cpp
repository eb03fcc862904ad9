/*
 * Tests DistinctDraw, fed through a seed source that returns a fixed number, so every sequence can
 * be predicted. willekeurigGetal draws single values and picks a multiplier and increment from the
 * range size. initGetallen fills a batch of thirteen distinct values, and volgendGetal hands them
 * out, starting a new batch once the old one is used up. The helper fourteenAfterInit takes one
 * batch plus one value, which is how the rotation and index checks are reached.
 */
#include "random/DistinctDraw.h"

#include <QTest>

#include <algorithm>
#include <set>

namespace {

// Gives r on every call, so runs with the same seed repeat exactly.
DistinctDraw::SeedSource fixedSeed(double r)
{
    return [r] { return r; };
}

// Thirteen values come from the batch; the fourteenth forces a fresh batch, leaving getalIndex at
// 1.
std::vector<qint32> fourteenAfterInit(DistinctDraw &draw)
{
    draw.initGetallen(0, 13);
    std::vector<qint32> numbers;
    for (int i = 0; i < 14; ++i)
        numbers.push_back(draw.volgendGetal());
    return numbers;
}

} // namespace

class TestDistinctDraw : public QObject
{
    Q_OBJECT

private slots:
    void parametersFollowTheRangeSize_data()
    {
        QTest::addColumn<int>("lo");
        QTest::addColumn<int>("hi");
        QTest::addColumn<qint64>("a");
        QTest::addColumn<qint64>("c");
        QTest::newRow("fourteen faces: a = 15, c = 9") << 0 << 13 << qint64(15) << qint64(9);
        QTest::newRow("eight values: c steps down past a and 2") << 0 << 7 << qint64(5) << qint64(3);
        QTest::newRow("one value: no prime factors") << 5 << 5 << qint64(2) << qint64(0);
    }
    void parametersFollowTheRangeSize()
    {
        QFETCH(int, lo);
        QFETCH(int, hi);
        QFETCH(qint64, a);
        QFETCH(qint64, c);
        // The seed does not matter here; multiplier and increment are read only after one draw
        // over the range has set them up.
        DistinctDraw draw(fixedSeed(0.37));
        const qint32 first = draw.willekeurigGetal(lo, hi);
        QVERIFY(first >= lo && first <= hi);
        QCOMPARE(draw.multiplier(), a);
        QCOMPARE(draw.increment(), c);
    }

    void aRangeOfOneValueAlwaysGivesThatValue()
    {
        DistinctDraw draw(fixedSeed(0.99));
        for (int i = 0; i < 5; ++i)
            QCOMPARE(draw.willekeurigGetal(5, 5), 5);
    }

    void fourteenFacesStepByNineModuloFourteen()
    {
        for (double seed : {0.0, 0.2, 0.5, 0.999}) {
            DistinctDraw draw(fixedSeed(seed));
            qint32 previous = draw.willekeurigGetal(0, 13);
            for (int i = 0; i < 30; ++i) {
                const qint32 next = draw.willekeurigGetal(0, 13);
                // Because 15 mod 14 is 1, the step 15x+9 reduces to x+9 mod 14; for example 10
                // goes to 19 mod 14 = 5.
                QCOMPARE(next, (previous + 9) % 14);
                previous = next;
            }
        }
    }

    void theFirstStepRoundsHalfToEven()
    {
        // 15 * 0.5 + 9 = 16.5 goes to 16, and 16 mod 14 = 2.
        DistinctDraw draw(fixedSeed(0.5));
        QCOMPARE(draw.willekeurigGetal(0, 13), 2);
        // 15 * 0.1 + 9 = 10.5 goes to 10.
        DistinctDraw other(fixedSeed(0.1));
        QCOMPARE(other.willekeurigGetal(0, 13), 10);
    }

    void aBatchHoldsThirteenDistinctNumbersMissingOne()
    {
        DistinctDraw draw(fixedSeed(0.42));
        draw.initGetallen(0, 13);
        const std::set<qint32> values(draw.batch().begin(), draw.batch().end());
        QCOMPARE(draw.batch().size(), std::size_t(13));
        QCOMPARE(values.size(), std::size_t(13));
        QVERIFY(*values.begin() >= 0 && *values.rbegin() <= 13);
        // An index of 0 means no value of the batch has been taken yet.
        QCOMPARE(draw.getalIndex(), 0);
    }

    void fourteenNumbersAfterInitAreEachFaceOnce()
    {
        DistinctDraw draw(fixedSeed(0.73));
        std::vector<qint32> numbers = fourteenAfterInit(draw);
        std::sort(numbers.begin(), numbers.end());
        for (int i = 0; i < 14; ++i)
            QCOMPARE(numbers[std::size_t(i)], i);
        // The fourteenth number came from a fresh batch, whose second number is next.
        QCOMPARE(draw.getalIndex(), 1);
        QCOMPARE(draw.batch().size(), std::size_t(13));
    }

    void eachTurnIsThePreviousMovedTwoPlacesRight()
    {
        DistinctDraw draw(fixedSeed(0.31));
        std::vector<qint32> previous = fourteenAfterInit(draw);
        for (int turn = 0; turn < 5; ++turn) {
            const std::vector<qint32> next = fourteenAfterInit(draw);
            // Each turn takes fourteen values against batches of thirteen, so the sequence shifts
            // right by two places: the last two values wrap to the front.
            QCOMPARE(next[0], previous[12]);
            QCOMPARE(next[1], previous[13]);
            for (int i = 2; i < 14; ++i)
                QCOMPARE(next[std::size_t(i)], previous[std::size_t(i - 2)]);
            previous = next;
        }
    }

    void initTwiceDiscardsTheFirstBatchAndTheGeneratorGoesOn()
    {
        DistinctDraw draw(fixedSeed(0.6));
        draw.initGetallen(0, 13);
        const qint32 lastOfFirst = draw.batch().back();
        draw.initGetallen(0, 13);
        // The new batch carries on from the generator's last value; for example 5 gives (5+9) mod
        // 14 = 0.
        QCOMPARE(draw.batch().front(), (lastOfFirst + 9) % 14);
    }

    void seedsOncePerRangeSize()
    {
        int seeds = 0;
        // The seed source counts its own calls.
        DistinctDraw draw([&seeds] { ++seeds; return 0.25; });
        fourteenAfterInit(draw);
        fourteenAfterInit(draw);
        QCOMPARE(seeds, 1);
        draw.willekeurigGetal(0, 7);
        draw.willekeurigGetal(0, 13);
        // Switching to 0..7 and then back to 0..13 seeds once for each switch, which makes three
        // seeds in all.
        QCOMPARE(seeds, 3);
    }

    void undefinedCallsGiveTheLowerBound()
    {
        DistinctDraw draw(fixedSeed(0.5));
        // Before any initGetallen call the lower bound is 0; a one-value range gives an empty
        // batch and returns its bound, 4.
        QCOMPARE(draw.volgendGetal(), 0);
        draw.initGetallen(4, 4);
        QVERIFY(draw.batch().empty());
        QCOMPARE(draw.volgendGetal(), 4);
    }

    void theWholeThirtyTwoBitRangeDoesNotOverflow()
    {
        DistinctDraw draw(fixedSeed(0.9));
        // The range spans 2^32 values; there are no checks, and the test passes if all 100 draws
        // finish.
        for (int i = 0; i < 100; ++i)
            draw.willekeurigGetal(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    }
};

// QTEST_GUILESS_MAIN runs the slots without starting a GUI application.
QTEST_GUILESS_MAIN(TestDistinctDraw)
#include "test_distinct_draw.moc"
