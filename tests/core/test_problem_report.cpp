/*
 * Checks ProblemReport::once. A message is written to stderr, prefixed with the program name, only
 * the first time its kind is reported. over() lets that kind be reported again, while other kinds
 * stay silenced.
 */
#include "core/ProblemReport.h"

#include "support/StderrCapture.h"

#include <QTest>

class TestProblemReport : public QObject
{
    Q_OBJECT

private slots:
    void eachKindIsSaidOnceUntilItIsOver()
    {
        ProblemReport problems;
        StderrCapture err;
        QVERIFY(problems.once(QStringLiteral("disk"), QStringLiteral("schijf vol")));
        QVERIFY(!problems.once(QStringLiteral("disk"), QStringLiteral("schijf nog steeds vol")));
        QVERIFY(problems.once(QStringLiteral("voice"), QStringLiteral("geen stem (100% stil)")));
        problems.over(QStringLiteral("disk"));
        QVERIFY(problems.once(QStringLiteral("disk"), QStringLiteral("weer vol")));
        // Only disk was reset, so voice stays silenced and its second message never reaches
        // stderr.
        QVERIFY(!problems.once(QStringLiteral("voice"), QStringLiteral("geen stem")));
        QCOMPARE(err.text(), QStringLiteral("smoeltjes: schijf vol\n"
                                            "smoeltjes: geen stem (100% stil)\n"
                                            "smoeltjes: weer vol\n"));
    }
};

QTEST_GUILESS_MAIN(TestProblemReport)
#include "test_problem_report.moc"
