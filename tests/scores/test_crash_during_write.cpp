#include "scores/GrowingScoreLists.h"
#include "scores/ScoreFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

constexpr int Kills = 200;
constexpr int LongestDelayMicroseconds = 30000;

// The last counter the writer reported as saved.
qint64 lastReported(const QByteArray &output)
{
    const QList<QByteArray> lines = output.trimmed().split('\n');
    return lines.isEmpty() ? -1 : lines.last().toLongLong();
}

} // namespace

class TestCrashDuringWrite : public QObject
{
    Q_OBJECT

private slots:
    // The process dies at a random moment while it saves list after list; the file then holds
    // the last list it finished or the one it was writing, whole, and never anything else.
    void aKilledWriterLeavesTheLastOrTheNextListWhole()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("Data/scores1.dat"));
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        qint64 saves = 0;
        int caughtWriting = 0;

        for (int kill = 1; kill <= Kills; ++kill) {
            // Counters of different runs never meet: a file left by an earlier run cannot pass.
            const qint64 first = qint64(kill) * 1000000;
            QProcess writer;
            writer.start(QStringLiteral(SCORE_WRITER_CHILD), {path, QString::number(first)});
            QVERIFY2(writer.waitForStarted(10000), qPrintable(writer.errorString()));
            QVERIFY2(writer.waitForReadyRead(10000), "the writer saved nothing");
            QThread::usleep(random.bounded(LongestDelayMicroseconds + 1));
            writer.kill();
            QVERIFY(writer.waitForFinished(10000));
            QVERIFY2(writer.exitStatus() == QProcess::CrashExit,
                     qPrintable(QStringLiteral("the writer stopped by itself: ")
                                + QString::fromLocal8Bit(writer.readAllStandardError())));

            const qint64 last = lastReported(writer.readAllStandardOutput());
            QVERIFY(last >= first);
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            const bool lastWhole = bytes == ScoreFile::serialize(growingScoreList(last));
            const bool nextWhole = bytes == ScoreFile::serialize(growingScoreList(last + 1));
            QVERIFY2(lastWhole || nextWhole,
                     qPrintable(QStringLiteral("kill %1 (seed %2): %3 bytes, not list %4 or %5")
                                    .arg(kill).arg(seed).arg(bytes.size()).arg(last).arg(last + 1)));
            saves += last - first + 1;
            caughtWriting += nextWhole ? 1 : 0;
        }
        qInfo("%d kills after %lld saves; %d came after the file was replaced and before the "
              "writer said so",
              Kills, saves, caughtWriting);
    }
};

QTEST_GUILESS_MAIN(TestCrashDuringWrite)
#include "test_crash_during_write.moc"
