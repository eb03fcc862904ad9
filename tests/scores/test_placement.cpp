/*
 * Checks placeScore, which puts an entry into a ten-slot TopTien and returns its 1-based slot, or
 * 0 when the entry stays out. The data-driven test builds a list with listOf, places an entry
 * named N on board 2, and compares both the returned slot and the describe text of all ten slots.
 * A second test places several scores one after another to show that each call inserts a new
 * entry.
 */
#include "scores/Placement.h"

#include <QTest>

namespace {

// Slots with points get the names a, b, c ... in order; slots with 0 points are empty.
TopTien listOf(const QList<qint64> &scores)
{
    TopTien list;
    // Position i picks the name: slot 0 is a and slot 3 is d. A 0 leaves the default entry, which
    // describe prints as -.
    for (qsizetype i = 0; i < scores.size(); ++i) {
        if (scores[i] > 0)
            list[size_t(i)] = ScoreEntry{QString(QChar(char16_t(u'a' + i))), scores[i], 1};
    }
    return list;
}

// "name:points" per slot, "-" for an empty one.
QString describe(const TopTien &list)
{
    QStringList out;
    for (const ScoreEntry &e : list)
        out << (e.naam.isEmpty() && e.score == 0 ? QStringLiteral("-")
                                                 : QStringLiteral("%1:%2").arg(e.naam).arg(e.score));
    return out.join(u' ');
}

} // namespace

class TestPlacement : public QObject
{
    Q_OBJECT

private slots:
    void aScoreGoesBelowEqualPointsAndSlotTenDropsOut_data()
    {
        QTest::addColumn<QList<qint64>>("scores");
        QTest::addColumn<qint64>("points");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("after");

        // Ten filled slots with a tie at 15 in slots 2 and 3, so the tests can cover both equal
        // points and the boundary at slot 10.
        const QList<qint64> full{20, 15, 15, 10, 8, 6, 5, 4, 3, 2};
        // Zero points never enter: the result is slot 0 and an unchanged list, even when every
        // slot is free.
        QTest::newRow("empty list, 0 points") << QList<qint64>{} << qint64(0) << 0 << "- - - - - - - - - -";
        QTest::newRow("empty list, 1 point") << QList<qint64>{} << qint64(1) << 1 << "N:1 - - - - - - - - -";
        // 15 goes below both existing 15s, at slot 4. Everything from d moves down one place and
        // j:2 falls off the end.
        QTest::newRow("equal points go below")
            << full << qint64(15) << 4 << "a:20 b:15 c:15 N:15 d:10 e:8 f:6 g:5 h:4 i:3";
        QTest::newRow("equal to slot 10 does not enter")
            << full << qint64(2) << 0 << "a:20 b:15 c:15 d:10 e:8 f:6 g:5 h:4 i:3 j:2";
        // 3 beats slot 10's 2, so N takes slot 10 and j drops out.
        QTest::newRow("one above slot 10") << full << qint64(3) << 10 << "a:20 b:15 c:15 d:10 e:8 f:6 g:5 h:4 i:3 N:3";
        QTest::newRow("above slot 1") << full << qint64(21) << 1 << "N:21 a:20 b:15 c:15 d:10 e:8 f:6 g:5 h:4 i:3";
        // With two filled slots, 4 lands between them and the empty tail gets one slot shorter.
        QTest::newRow("partly filled list") << QList<qint64>{5, 3} << qint64(4) << 2 << "a:5 N:4 b:3 - - - - - - -";
    }
    void aScoreGoesBelowEqualPointsAndSlotTenDropsOut()
    {
        QFETCH(QList<qint64>, scores);
        QFETCH(qint64, points);
        QFETCH(int, slot);
        QFETCH(QString, after);

        TopTien list = listOf(scores);
        const ScoreEntry mine{QStringLiteral("N"), points, 2};
        QCOMPARE(placeScore(list, mine), slot);
        QCOMPARE(describe(list), after);
        // Slot 0 means nothing was placed, so there is no slot to check.
        if (slot > 0)
            QVERIFY(list[size_t(slot - 1)] == mine); // name and board travel with the points
    }

    void eachAnswerPlacesThePlayersPointsAgain()
    {
        TopTien list;
        // Each call adds a new entry instead of updating the player's earlier one, so one name
        // ends up in three slots, highest first.
        QCOMPARE(placeScore(list, {QStringLiteral("Lisa"), 1, 1}), 1);
        QCOMPARE(placeScore(list, {QStringLiteral("Lisa"), 2, 1}), 1);
        QCOMPARE(placeScore(list, {QStringLiteral("Lisa"), 3, 1}), 1);
        QCOMPARE(describe(list), QStringLiteral("Lisa:3 Lisa:2 Lisa:1 - - - - - - -"));
        // A 3 from another player on board 2 ties with the existing 3 and goes below it, at slot
        // 2.
        QCOMPARE(placeScore(list, {QStringLiteral("Wout"), 3, 2}), 2);
        QCOMPARE(describe(list), QStringLiteral("Lisa:3 Wout:3 Lisa:2 Lisa:1 - - - - - -"));
    }
};

QTEST_GUILESS_MAIN(TestPlacement)
#include "test_placement.moc"
