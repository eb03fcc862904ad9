// `smoeltjes --voortgang` prints the progress without a display: run as a user would on a text
// console, with no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM.
#include "learning/ProgressCsv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A copy of the program in a folder of its own, so its Data folder (where the progress lives
// beside the score list) is the test's.
struct ProgramCopy
{
    QTemporaryDir dir;
    QString program = dir.filePath(QStringLiteral("smoeltjes"));
    QString progress = dir.filePath(QStringLiteral("Data/voortgang.csv"));

    ProgramCopy()
    {
        QDir(dir.path()).mkpath(QStringLiteral("Data"));
        QFile::copy(QStringLiteral(SMOELTJES_PROGRAM), program);
    }

    // Exit status and standard output.
    std::pair<int, QByteArray> run()
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        process.setProcessEnvironment(env);
        process.start(program, {QStringLiteral("--voortgang")});
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished();
            return {-1, {}};
        }
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput()};
    }
};

} // namespace

class TestProgressCommand : public QObject
{
    Q_OBJECT

private slots:
    void printsTheProgressFileWithoutADisplay_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("printed");
        const QByteArray header = QByteArray(ProgressCsv::header) + '\n';
        const QByteArray rows = header + "Lotte;Noah;3;2;2026-03-02T09:30:15Z;3\n\"Zoë;\"\"2\"\"\";\"Bram\nB\";1;0;2026-03-02T09:31:00Z;1\n";
        QTest::newRow("no file yet: the header alone") << QByteArray() << header;
        QTest::newRow("kept progress") << rows << rows;
        QTest::newRow("a damaged file: the header alone") << QByteArray("rommel;\"") << header;
    }
    void printsTheProgressFileWithoutADisplay()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, printed);
        ProgramCopy copy;
        QVERIFY(QFile::exists(copy.program));
        if (!file.isEmpty()) {
            QFile out(copy.progress);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(file);
        }
        const auto [status, output] = copy.run();
        QCOMPARE(status, 0);
        QCOMPARE(output, printed);
        // Only read: a damaged file is left for the game to set aside.
        QCOMPARE(QFile::exists(copy.progress), !file.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestProgressCommand)
#include "test_progress_command.moc"
