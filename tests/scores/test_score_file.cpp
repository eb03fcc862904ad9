/*
 * Tests ScoreFile. serialize writes a TopTien as ten CR LF lines, each holding a quoted name, a
 * score and a board, with one byte per character. parseInto reads bytes into an existing list and
 * overwrites only the slots that the records reach. displayLine and displayLines format slots for
 * the screen. Round trips, replaced characters, damaged input, ten-megabyte lines and display
 * padding are each compared against exact bytes or text. oldList fills every slot with its own
 * values, so a test can see which slots a read left alone.
 */
#include "scores/ScoreFile.h"

#include <QTest>

#include <algorithm>

namespace {

ScoreEntry entry(const QString &naam, qint64 score, qint64 bord)
{
    return ScoreEntry{naam, score, bord};
}

// Readable form of a list, so a failed comparison shows the slot that differs.
QStringList describe(const TopTien &list)
{
    QStringList out;
    for (const ScoreEntry &e : list)
        out << QStringLiteral("[%1] %2 %3").arg(e.naam).arg(e.score).arg(e.bord);
    return out;
}

// What the list held before a damaged file was read: slots a read must not touch keep this.
TopTien oldList()
{
    TopTien list;
    // Scores run from 100 down to 91, so every slot that was left alone can be recognised by its
    // name and its points.
    for (size_t i = 0; i < list.size(); ++i)
        list[i] = entry(QStringLiteral("Oud%1").arg(i + 1), qint64(100 - i), 1);
    return list;
}

// Keeps NUL bytes that a QByteArray made from a C string would cut off.
template<size_t N>
QByteArray bytesOf(const char (&text)[N])
{
    // N counts the literal's closing NUL, so N - 1 is the length of the text itself, with any NULs
    // inside it kept.
    return QByteArray(text, qsizetype(N - 1));
}

TopTien oldListWith(std::initializer_list<ScoreEntry> firstSlots)
{
    TopTien list = oldList();
    // Only the first slots are overwritten. The rest keep their old values, which is what a parse
    // of a short file must leave.
    std::copy(firstSlots.begin(), firstSlots.end(), list.begin());
    return list;
}

} // namespace

class TestScoreFile : public QObject
{
    Q_OBJECT

private slots:
    void theWrittenFileIsExactlyTenCrLfLines()
    {
        TopTien list;
        list[0] = entry(QStringLiteral("Lisa"), 12, 2);
        list[1] = entry(QStringLiteral("Wout"), 7, 1);
        // The eight unused slots are still written, as an empty quoted name with two zeros, so the
        // file always has ten lines.
        QByteArray expected = "\"Lisa\",12,2\r\n\"Wout\",7,1\r\n";
        for (int i = 0; i < 8; ++i)
            expected += "\"\",0,0\r\n";
        QCOMPARE(ScoreFile::serialize(list), expected);
    }

    void aWrittenListReadsBackUnchanged()
    {
        TopTien list;
        // A comma inside a name, a twelve-digit score, accented letters, a thirty-character name
        // and surrounding spaces must all survive the round trip.
        list[0] = entry(QStringLiteral("Jan, Piet"), 999999999999, 2);
        list[1] = entry(QStringLiteral("Zoë"), 40, 1);
        list[2] = entry(QStringLiteral("Sérgio"), 40, 2);
        list[3] = entry(QStringLiteral("Abcdefghijklmnopqrstuvwxyz1234"), 17, 1);
        list[4] = entry(QStringLiteral(" Ruimte  rond "), 3, 2);
        list[5] = entry(QStringLiteral("Noël d'Anjou € ÿ"), 1, 1);

        const QByteArray bytes = ScoreFile::serialize(list);
        QVERIFY(bytes.contains("\"Zo\xeb\",40,1\r\n")); // one byte per character
        QVERIFY(bytes.contains("\"S\xe9rgio\",40,2\r\n"));

        // Starting from oldList instead of an empty list proves that the ten written records
        // overwrote every slot.
        TopTien read = oldList();
        ScoreFile::parseInto(bytes, read);
        QCOMPARE(describe(read), describe(list));
        // The describe comparison points to the slot that differs. The equality check then
        // compares the entries themselves.
        QVERIFY(read == list);
    }

    void charactersTheFileCannotHoldAreReplaced_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("readBack");

        // A double quote would close the quoted name early, so it is written as a single quote.
        QTest::newRow("double quote") << QStringLiteral("Zeg \"hoi\"")
                                      << QByteArray("\"Zeg 'hoi'\",5,1\r\n") << QStringLiteral("Zeg 'hoi'");
        // Tab, LF, CR, DEL, U+0085 and NUL each become one space, which keeps the record on one
        // line: three of them in a row give the three spaces before E.
        QTest::newRow("control characters")
            << QStringLiteral("A\tB\nC\rD") + QChar(0x7F) + QChar(0x85) + QChar(0) + QStringLiteral("E")
            << QByteArray("\"A B C D   E\",5,1\r\n") << QStringLiteral("A B C D   E");
        QTest::newRow("Chinese") << QStringLiteral("漢字") << QByteArray("\"??\",5,1\r\n") << QStringLiteral("??");
        // A character outside the BMP takes two UTF-16 units, yet it becomes a single ?.
        QTest::newRow("emoji is one character") << QStringLiteral("Bo😀b")
                                                << QByteArray("\"Bo?b\",5,1\r\n") << QStringLiteral("Bo?b");
        QTest::newRow("Windows-1252 beyond Latin-1") << QStringLiteral("€Œ…")
                                                     << QByteArray("\"\x80\x8c\x85\",5,1\r\n")
                                                     << QStringLiteral("€Œ…");
        // A character with no Windows-1252 byte becomes ?, not a letter that looks like it.
        QTest::newRow("outside Windows-1252, no look-alike") << QStringLiteral("Āa")
                                                             << QByteArray("\"?a\",5,1\r\n") << QStringLiteral("?a");
    }
    void charactersTheFileCannotHoldAreReplaced()
    {
        QFETCH(QString, naam);
        QFETCH(QByteArray, record);
        QFETCH(QString, readBack);

        TopTien list;
        list[0] = entry(naam, 5, 1);
        const QByteArray bytes = ScoreFile::serialize(list);
        // Only the first record is compared. The CR LF count checks that no replaced character
        // added a line or split one.
        QCOMPARE(bytes.left(record.size()), record);
        QCOMPARE(bytes.count("\r\n"), 10);

        TopTien read;
        ScoreFile::parseInto(bytes, read);
        QCOMPARE(read[0], entry(readBack, 5, 1));
        // The second slot reads back as a default entry, which shows the replacements did not push
        // content into the next record.
        QCOMPARE(read[1], ScoreEntry{});
    }

    void damagedFilesReadWithoutFailing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<TopTien>("expected");

        // Twelve records, of which only the first ten may land in the list.
        QByteArray twelve;
        TopTien firstTen;
        for (int i = 1; i <= 12; ++i) {
            twelve += QStringLiteral("\"Kind%1\",%2,2\r\n").arg(i).arg(50 - i).toLatin1();
            if (i <= 10)
                firstTen[size_t(i - 1)] = entry(QStringLiteral("Kind%1").arg(i), 50 - i, 2);
        }
        QTest::newRow("more than ten records") << twelve << firstTen;

        // A missing field reads as 0 but the name still counts. Slots 4 to 10 keep their old
        // values.
        QTest::newRow("records cut short")
            << QByteArray("\"Lisa\",12\r\n\"Wout\"\r\n\"Mats\",\r\n")
            << oldListWith({entry("Lisa", 12, 0), entry("Wout", 0, 0), entry("Mats", 0, 0)});
        // Anything other than plain decimal digits gives 0 for that field: words, trailing
        // letters, inner spaces, exponents and hex all do.
        QTest::newRow("not numbers")
            << QByteArray("\"Lisa\",twaalf,2\r\n\"Wout\",7x,1\r\n\"Mats\",1 2,1e3\r\n\"Noor\",0x10,\r\n")
            << oldListWith({entry("Lisa", 0, 2), entry("Wout", 0, 1), entry("Mats", 0, 0),
                            entry("Noor", 0, 0)});
        // Signs are rejected: -5 and +7 read as scores of 0, and -1 reads as board 0.
        QTest::newRow("signs") << QByteArray("\"Lisa\",-5,2\r\n\"Wout\",+7,-1\r\n")
                               << oldListWith({entry("Lisa", 0, 2), entry("Wout", 0, 0)});
        // A fraction counts only when everything after the point is zero. 12.0 and 2.00 read as 12
        // and 2, while 7.5, 3.01 and .5 each read as 0.
        QTest::newRow("fractions") << QByteArray("\"Lisa\",12.0,2.00\r\n\"Wout\",7.5,1\r\n\"Mats\",3.01,.5\r\n")
                                   << oldListWith({entry("Lisa", 12, 2), entry("Wout", 0, 1),
                                                   entry("Mats", 0, 0)});
        // Up to twelve digits are read. 1000000000000 has thirteen digits and reads as 0, and so
        // does the longer value. Leading zeros do not count toward the limit, so the last record
        // reads as 42.
        QTest::newRow("huge numbers")
            << QByteArray("\"Lisa\",999999999999,2\r\n\"Wout\",1000000000000,1\r\n"
                          "\"Mats\",99999999999999999999999999,1\r\n\"Noor\",00000000000000000042,1\r\n")
            << oldListWith({entry("Lisa", 999999999999, 2), entry("Wout", 0, 1), entry("Mats", 0, 1),
                            entry("Noor", 42, 1)});
        // Lines that are empty or hold only whitespace do not use up a slot, whether they end in
        // CR LF or in LF alone.
        QTest::newRow("blank lines are no records")
            << QByteArray("\r\n   \r\n\t\r\n\"Lisa\",12,2\r\n\n\r\n\"Wout\",7,1\r\n \r\n")
            << oldListWith({entry("Lisa", 12, 2), entry("Wout", 7, 1)});
        QTest::newRow("LF line ends, last line without one")
            << QByteArray("\"Lisa\",12,2\n\"Wout\",7,1")
            << oldListWith({entry("Lisa", 12, 2), entry("Wout", 7, 1)});
        // Without a closing quote the name runs to the end of the line, commas included, so score
        // and board read as 0.
        QTest::newRow("no closing quote runs to the line end")
            << QByteArray("\"Lisa,12,2\r\n\"Wout\",7,1\r\n")
            << oldListWith({entry("Lisa,12,2", 0, 0), entry("Wout", 7, 1)});
        // Leading spaces and any text between the closing quote and the comma are dropped, and
        // fields are trimmed. Quoted numbers count, and a fourth field is ignored. In the third
        // record the name closes at its second quote, so the name is empty.
        QTest::newRow("spaces, text after the quote, quoted numbers, extra fields")
            << QByteArray("  \"Jan, Piet\" x , 12 ,\t2\r\n Wout  ,\"7\",\"1\",99\r\n\"\"\"Mats\",3,1\r\n")
            << oldListWith({entry("Jan, Piet", 12, 2), entry("Wout", 7, 1), entry("", 3, 1)});
        // A NUL inside a name becomes a space, and a NUL inside a number makes it 0. A byte the
        // encoding does not define also becomes a space.
        QTest::newRow("NUL and undefined bytes")
            << bytesOf("\"Li\0sa\",1\0002,2\r\n\"\x81\xff\",\0,1\r\n")
            << oldListWith({entry("Li sa", 0, 2), entry(QStringLiteral(" ÿ"), 0, 1)});
        // With no records at all, every slot keeps its old entry, so an empty file does not wipe
        // the list.
        QTest::newRow("empty file keeps the old list") << QByteArray() << oldList();
        QTest::newRow("only blank lines keep the old list") << QByteArray("\r\n\r\n  \n") << oldList();
        // A record that is empty on purpose still overwrites its slot. Only the slots past the
        // last record keep their old values.
        QTest::newRow("fewer than ten records keep the later slots")
            << QByteArray("\"Lisa\",12,2\r\n\"\",0,0\r\n\"Wout\",7,1\r\n")
            << oldListWith({entry("Lisa", 12, 2), ScoreEntry{}, entry("Wout", 7, 1)});
    }
    void damagedFilesReadWithoutFailing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(TopTien, expected);
        // Each row starts from oldList, so the expected list can state which slots a read must
        // leave alone.
        TopTien list = oldList();
        ScoreFile::parseInto(bytes, list);
        QCOMPARE(describe(list), describe(expected));
    }

    // Found by fuzzing: a name written without quotes kept its double quote on reading, and the
    // next save turned it into a single quote, so the list changed by being saved.
    void aDamagedFileReadsTheSameAfterASave_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("naam");
        QTest::newRow("quote inside an unquoted name") << QByteArray("Mats\",3,1\r\n") << QStringLiteral("Mats'");
        // The name read here is 'Noor' in single quotes, and a save must write it back unchanged.
        QTest::newRow("quoted name after a bare CR")
            << QByteArray(" \r\"Noor\",2,1\r\n") << QStringLiteral("'Noor'");
        QTest::newRow("as the fuzzer found it")
            << QByteArray("\"Lisa\",12,\xad\r\n\"No\xebl \x80\",5,2\r\"\nMats\",3,1\xae\xae\r\n\"0\r\n")
            << QStringLiteral("Mats'");
    }
    // The first parse is the reference. Parsing its serialized form again, over oldList, must give
    // the same ten slots, and the any_of check confirms that the row really produced the name it
    // is about.
    void aDamagedFileReadsTheSameAfterASave()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, naam);
        TopTien first;
        ScoreFile::parseInto(bytes, first);
        TopTien second = oldList();
        ScoreFile::parseInto(ScoreFile::serialize(first), second);
        QCOMPARE(describe(second), describe(first));
        QVERIFY(std::any_of(first.begin(), first.end(), [&](const ScoreEntry &e) { return e.naam == naam; }));
    }

    void aTenMegabyteLineIsReadInOneGo_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qsizetype>("nameLength");
        // Ten MiB on a single line with no line end. The name length shows whether the whole line
        // was read.
        const qsizetype size = 10 * 1024 * 1024;
        // An opening quote with no closing one, so every following byte belongs to the name.
        QTest::newRow("one long name") << QByteArray(1, '"') + QByteArray(size, 'a') << size;
        // Only commas: the name is empty and the fields are 0, yet the record still replaces slot
        // 1.
        QTest::newRow("only commas") << QByteArray(size, ',') << qsizetype(0);
        // Only quotes: the name closes at the second quote, so it is empty.
        QTest::newRow("only quotes") << QByteArray(size, '"') << qsizetype(0);
        // Each NUL becomes one character of the name, so the name is as long as the line.
        QTest::newRow("only NUL bytes") << QByteArray(size, '\0') << size;
    }
    void aTenMegabyteLineIsReadInOneGo()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qsizetype, nameLength);
        TopTien list = oldList();
        ScoreFile::parseInto(bytes, list);
        QCOMPARE(list[0].naam.size(), nameLength);
        QCOMPARE(list[0].score, qint64(0));
        // One record touches slot 1 only.
        QCOMPARE(list[1], oldList()[1]);
    }

    void emptySlotsShowTheirNumberAndZeros()
    {
        // An empty slot prints its number, 25 spaces where the name would be, and zero for both
        // score and board.
        const QStringList lines = ScoreFile::displayLines(TopTien{});
        QCOMPARE(lines.size(), 10);
        for (int slot = 1; slot <= 9; ++slot)
            QCOMPARE(lines[slot - 1], QString::number(slot) + QStringLiteral(". ") + QString(25, u' ')
                                          + QStringLiteral("  0    0"));
        // Slot 10's second digit takes the place of the space after the dot, so names start in the
        // same column as in slots 1 to 9.
        QCOMPARE(lines[9], QStringLiteral("10.") + QString(25, u' ') + QStringLiteral("  0    0"));
    }

    void aDisplayLinePadsTheNameToTwentyFive_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<ScoreEntry>("entry");
        QTest::addColumn<QString>("line");

        // Layout: the slot number and dot padded to three characters, the name padded to 25, then
        // two spaces, the score, four spaces and the board.
        QTest::newRow("short name") << 1 << entry("Lisa", 12, 2)
                                    << QStringLiteral("1. Lisa") + QString(21, u' ') + QStringLiteral("  12    2");
        QTest::newRow("slot ten") << 10 << entry("Wout", 7, 1)
                                  << QStringLiteral("10.Wout") + QString(21, u' ') + QStringLiteral("  7    1");
        QTest::newRow("exactly 25") << 3 << entry("Abcdefghijklmnopqrstuvwxy", 100, 1)
                                    << QStringLiteral("3. Abcdefghijklmnopqrstuvwxy  100    1");
        // A longer name is not cut. It pushes the rest of its line to the right.
        QTest::newRow("30 is not cut") << 4 << entry("Abcdefghijklmnopqrstuvwxyz1234", 5, 2)
                                       << QStringLiteral("4. Abcdefghijklmnopqrstuvwxyz1234  5    2");
        // Padding counts characters, not bytes: a three-letter name with an accent gets 22 spaces.
        QTest::newRow("accents count once") << 5 << entry("Zoë", 3, 2)
                                            << QStringLiteral("5. Zoë") + QString(22, u' ') + QStringLiteral("  3    2");
    }
    void aDisplayLinePadsTheNameToTwentyFive()
    {
        QFETCH(int, slot);
        QFETCH(ScoreEntry, entry);
        QFETCH(QString, line);
        QCOMPARE(ScoreFile::displayLine(slot, entry), line);
    }

    void aLongNameMovesOnlyItsOwnLinesPoints()
    {
        TopTien list;
        list[0] = entry("Lisa", 12, 2);
        list[1] = entry("Abcdefghijklmnopqrstuvwxyz1234", 12, 2);
        const QStringList lines = ScoreFile::displayLines(list);
        // The padded name ends at column 28 (3 for the slot plus 25), so the points start there.
        // The thirty-character name moves its own points 5 further, to 33, and leaves the line
        // above as it was.
        QCOMPARE(lines[1].size(), lines[0].size() + 5);
        QCOMPARE(lines[0].indexOf(QStringLiteral("  12")), 28);
        QCOMPARE(lines[1].indexOf(QStringLiteral("  12")), 33);
    }
};

QTEST_GUILESS_MAIN(TestScoreFile)
#include "test_score_file.moc"
