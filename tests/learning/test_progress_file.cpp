/*
 * Tests the progress store. ProgressBook records answers per player and photo name, ProgressCsv
 * turns it into semicolon-separated text under a fixed header and reads that text back,
 * ProgressFile loads and saves the text at a path, and NameLearning joins them with a
 * NameSchedule. Writing and reading must round-trip to an equal book and the same bytes, and read
 * refuses any damaged text as a whole, giving no value. NameLearning sets a damaged file aside,
 * makes the file at the first answer, saves after every answer, and a later game on the same path
 * resumes from it.
 */
#include "support/LearningFakes.h"

#include "learning/NameLearning.h"
#include "learning/ProgressCsv.h"
#include "learning/ProgressFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A fixed UTC instant, so written timestamps can be compared exactly.
const QDateTime monday{QDate(2026, 3, 2), QTime(9, 30, 15), QTimeZone::utc()};

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that is absent or cannot be opened reads as empty bytes, which read refuses.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The header with the single LF line end that write produces.
const QByteArray header = QByteArray(ProgressCsv::header) + '\n';

} // namespace

class TestProgressFile : public QObject
{
    Q_OBJECT

private slots:
    // Names with separators, quotes, line breaks, blank or empty text, and one that looks like a
    // whole row must all survive quoting.
    void anyPlayerAndPhotoNameReadsBackExactly_data()
    {
        QTest::addColumn<QString>("player");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QStringLiteral("Lotte") << QStringLiteral("Noah");
        QTest::newRow("field separator") << QStringLiteral("Lot;te") << QStringLiteral(";");
        QTest::newRow("quotes") << QStringLiteral("\"Lotte\"") << QStringLiteral("Bram \"de beer\" \"\"");
        QTest::newRow("line breaks") << QStringLiteral("Lot\nte") << QStringLiteral("a\r\nb\rc\n");
        QTest::newRow("markup and spaces") << QStringLiteral(" <b>Lotte</b> ") << QStringLiteral("  ");
        QTest::newRow("accents and emoji") << QStringLiteral("Zoë 🦊") << QStringLiteral("Ŝára");
        QTest::newRow("empty") << QString() << QStringLiteral("\"");
        QTest::newRow("looks like a row") << QStringLiteral("a;b;1;1;2026-03-02T09:30:15Z;2\nc") << QStringLiteral("x");
    }
    // After one right and one wrong answer, the row is {2, 1, 1, time of the miss}: the miss puts
    // the name back in box 1.
    void anyPlayerAndPhotoNameReadsBackExactly()
    {
        QFETCH(QString, player);
        QFETCH(QString, name);
        ProgressBook book;
        book.answer(player, name, true, monday);
        book.answer(player, name, false, monday.addSecs(90));
        book.answer(QStringLiteral("Daan"), name, true, monday.addDays(1));
        const QByteArray text = ProgressCsv::write(book);
        QVERIFY(text.startsWith(header));
        const auto read = ProgressCsv::read(text);
        QVERIFY(read.has_value());
        QVERIFY(*read == book);
        QCOMPARE(read->of(player, name), (NameProgress{2, 1, 1, monday.addSecs(90)}));
        // Writing what was read gives back the same bytes.
        QCOMPARE(ProgressCsv::write(*read), text);
    }

    void theFileIsOneRowPerPlayerAndNameUnderItsHeader()
    {
        ProgressBook book;
        for (int i = 0; i < 3; ++i)
            book.answer(QStringLiteral("Lotte"), QStringLiteral("Noah"), true, monday);
        book.answer(QStringLiteral("Lotte"), QStringLiteral("Bram"), false, monday.addMSecs(1500));
        // Rows come sorted by player and then name, so Bram comes before Noah; the time is written
        // in whole seconds, so 09:30:16.5 becomes 09:30:16Z. Three right answers take Noah to box
        // 4, and one miss leaves Bram in box 1.
        QCOMPARE(ProgressCsv::write(book), header
                 + "Lotte;Bram;1;0;2026-03-02T09:30:16Z;1\n"
                   "Lotte;Noah;3;3;2026-03-02T09:30:15Z;4\n");
    }

    // Accepts a byte order mark, CRLF line ends, a zone offset (10:30:15+01:00 is monday), quotes
    // around a plain field and a last row with no line end.
    void aFileFromElsewhereIsReadWhenItIsSound_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("rows");
        QTest::newRow("header alone, no line end") << QByteArray(ProgressCsv::header) << 0;
        QTest::newRow("carriage returns and a byte order mark")
            << "\xEF\xBB\xBF" + QByteArray(ProgressCsv::header) + "\r\nLotte;Noah;2;1;2026-03-02T10:30:15+01:00;2\r\n" << 1;
        QTest::newRow("a quoted plain field") << header + "\"Lotte\";Noah;2;1;2026-03-02T09:30:15Z;2" << 1;
    }
    void aFileFromElsewhereIsReadWhenItIsSound()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, rows);
        const auto read = ProgressCsv::read(text);
        QVERIFY(read.has_value());
        QCOMPARE(int(read->rows().size()), rows);
        if (rows > 0)
            QCOMPARE(read->of(QStringLiteral("Lotte"), QStringLiteral("Noah")).last, monday);
    }

    // Each row carries one fault, and any one of them refuses the whole text.
    void aDamagedTextIsRefused_data()
    {
        QTest::addColumn<QByteArray>("text");
        const QByteArray good = "Lotte;Noah;2;1;2026-03-02T09:30:15Z;2\n";
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("another header") << "speler;naam;gevraagd;goed;laatst\n" + good;
        QTest::newRow("a column short") << header + "Lotte;Noah;2;1;2026-03-02T09:30:15Z\n";
        QTest::newRow("a column more") << header + "Lotte;Noah;2;1;2026-03-02T09:30:15Z;2;9\n";
        QTest::newRow("more right than asked") << header + "Lotte;Noah;2;3;2026-03-02T09:30:15Z;2\n";
        QTest::newRow("box 0") << header + "Lotte;Noah;2;1;2026-03-02T09:30:15Z;0\n";
        QTest::newRow("box 6") << header + "Lotte;Noah;2;1;2026-03-02T09:30:15Z;6\n";
        QTest::newRow("negative count") << header + "Lotte;Noah;-2;1;2026-03-02T09:30:15Z;2\n";
        QTest::newRow("count too long") << header + "Lotte;Noah;99999999999;1;2026-03-02T09:30:15Z;2\n";
        QTest::newRow("no date") << header + "Lotte;Noah;2;1;gisteren;2\n";
        QTest::newRow("a year not of four digits") << header + "Lotte;Noah;2;1;/026-03-02T09:30:15Z;2\n";
        QTest::newRow("a year before the first") << header + "Lotte;Noah;2;1;0000-03-02T09:30:15Z;2\n";
        QTest::newRow("a day that is none") << header + "Lotte;Noah;2;1;2026-02-30T09:30:15Z;2\n";
        QTest::newRow("the same row twice") << header + good + good;
        QTest::newRow("a blank line") << header + "\n" + good;
        QTest::newRow("a quote inside a plain field") << header + "Lo\"tte;Noah;2;1;2026-03-02T09:30:15Z;2\n";
        QTest::newRow("an unclosed quote") << header + "\"Lotte;Noah;2;1;2026-03-02T09:30:15Z;2\n";
        QTest::newRow("text after a closing quote") << header + "\"Lot\"te;Noah;2;1;2026-03-02T09:30:15Z;2\n";
        QTest::newRow("a lone carriage return") << header + "Lotte;Noah;2;1;2026-03-02T09:30:15Z;2\rx";
        QTest::newRow("not UTF-8") << header + "Lo\xFFtte;Noah;2;1;2026-03-02T09:30:15Z;2\n";
        // The header plus sizeLimit bytes is over the limit.
        QTest::newRow("over the size limit") << header + QByteArray(ProgressCsv::sizeLimit, 'x');
    }
    void aDamagedTextIsRefused()
    {
        QFETCH(QByteArray, text);
        QVERIFY(!ProgressCsv::read(text).has_value());
    }

    void aDamagedOrHugeFileIsSetAsideAndPlayGoesOn_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("damaged") << QByteArray("speler,naam\n\"\"\"");
        QByteArray huge = header;
        // Adds sound rows until the size passes the limit, so only the size is at fault.
        while (huge.size() <= ProgressCsv::sizeLimit)
            huge += "Lotte;Noah;2;1;2026-03-02T09:30:15Z;2\n";
        QTest::newRow("huge") << huge;
    }
    // Beginning a game moves the bad file byte-for-byte to path plus ".kapot" and starts empty;
    // the first answer then writes a new file holding only the asked name's row.
    void aDamagedOrHugeFileIsSetAsideAndPlayGoesOn()
    {
        QFETCH(QByteArray, text);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("voortgang.csv"));
        writeFile(path, text);
        SeededChance chance;
        ManualCalendar calendar;
        NameLearning learning(path, calendar, chance);
        learning.begin(QStringLiteral("Lotte"), {QStringLiteral("Noah"), QStringLiteral("Bram"), QStringLiteral("Tess"), QStringLiteral("Finn")});
        QCOMPARE(readFile(path + QStringLiteral(".kapot")), text);
        QVERIFY(!QFile::exists(path));
        const ScheduledTurn turn = learning.nextTurn(4);
        learning.answered(false);
        const auto kept = ProgressCsv::read(readFile(path));
        QVERIFY(kept.has_value());
        QCOMPARE(int(kept->rows().size()), 1);
        // The row key is a player and name pair; its name must be the asked face's name.
        QCOMPARE(kept->rows().begin()->first.second, QStringList({QStringLiteral("Noah"), QStringLiteral("Bram"), QStringLiteral("Tess"), QStringLiteral("Finn")})[turn.askedFace]);
    }

    // The file sits in a folder that does not exist yet, so the first save has to make it.
    void everyAnswerIsSavedAtOnceAndReadInTheNextGame()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sub/voortgang.csv"));
        const QStringList names{QStringLiteral("Noah"), QStringLiteral("Bram"), QStringLiteral("Tess"), QStringLiteral("Finn"),
                                QStringLiteral("Nora"), QStringLiteral("Saar"), QStringLiteral("Daan")};
        SeededChance chance;
        ManualCalendar calendar;
        NameLearning learning(path, calendar, chance);
        // Nothing is made before the first answer.
        learning.begin(QStringLiteral("Lotte"), names);
        QVERIFY(!QFile::exists(path));
        for (int t = 0; t < 10; ++t) {
            learning.nextTurn(6);
            // Every third answer (turns 0, 3, 6 and 9) is wrong.
            learning.answered(t % 3 != 0);
            // Moves the clock 20 seconds each turn, so rows carry different times.
            calendar.at = calendar.at.addSecs(20);
            const auto kept = ProgressCsv::read(readFile(path));
            QVERIFY(kept.has_value());
            QVERIFY(*kept == learning.progress());
        }
        QVERIFY(!learning.lastSaveFailed());

        // A second NameLearning on the same path reads only what was saved.
        NameLearning nextDay(path, calendar, chance);
        nextDay.begin(QStringLiteral("Lotte"), names);
        QVERIFY(nextDay.progress() == learning.progress());
        // A name the game had not asked yet starts in the first box; one asked keeps its box.
        const auto &[key, progress] = *learning.progress().rows().begin();
        // indexOf maps the row's name back to the face index in the schedule.
        QCOMPARE(nextDay.schedule()->box(int(names.indexOf(key.second))), progress.box);
    }

    // An absent file loads as an empty book and gives the header alone as text, and neither call
    // makes the file.
    void anAbsentFileGivesTheHeaderAlone()
    {
        QTemporaryDir dir;
        const ProgressFile file(dir.filePath(QStringLiteral("voortgang.csv")));
        QVERIFY(file.load().isEmpty());
        QCOMPARE(file.text(), header);
        QVERIFY(!QFile::exists(file.path()));
    }

    // The parent path is a plain file, so no folder can be made there; save returns false and
    // leaves that file untouched.
    void aSaveThatCannotBeMadeSaysSoAndKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString blocked = dir.filePath(QStringLiteral("bestand"));
        writeFile(blocked, "geen map");
        const ProgressFile file(blocked + QStringLiteral("/voortgang.csv"));
        ProgressBook book;
        book.answer(QStringLiteral("Lotte"), QStringLiteral("Noah"), true, monday);
        QVERIFY(!file.save(book));
        QCOMPARE(readFile(blocked), QByteArray("geen map"));
    }
};

// Runs the slots without a GUI application.
QTEST_GUILESS_MAIN(TestProgressFile)
#include "test_progress_file.moc"
