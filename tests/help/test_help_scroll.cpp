/*
 * Checks the scroll model behind the help text without any widgets: lines start just below the
 * area, rise one pixel per advance() and change colour with their height, and once the last line
 * has left, the next advance() restarts the pass and reads the file again. Most tests write a CR
 * LF file into a temporary directory, construct HelpScroll with that path and an area size, call
 * load(), then drive advance() tick by tick and read the state through lineTop(), offset(),
 * lines() and visibleLines(). The static colourAt(), gradientBands(), gradientRows() and
 * decodeLines() are tested on their own, with no file or instance.
 */
#include "help/HelpScroll.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// Area width and height used by most tests; every expected tick count and position below is worked
// from these two values.
constexpr int W = 557;
constexpr int H = 277;

// Builds count lines numbered from 1, each ended by CR LF, so line n of the loaded text has known
// content; a count of 0 gives an empty array.
QByteArray numberedLines(int count)
{
    QByteArray bytes;
    for (int i = 1; i <= count; ++i)
        bytes += "regel " + QByteArray::number(i) + "\r\n";
    return bytes;
}

// Creates or truncates the file and reports success only if every byte was written, so a setup
// error fails the test at once instead of showing up as odd scroll results.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size();
}

// Ticks until the next restart; nothing when none came within the limit.
std::optional<int> ticksUntilRestart(HelpScroll &scroll, int limit)
{
    // Counting starts at 1, so a restart on the very first advance() returns 1; the scroll keeps
    // whatever state the restarting tick left, so a second call measures the following pass.
    for (int tick = 1; tick <= limit; ++tick) {
        if (scroll.advance() == HelpScroll::Step::Restarted)
            return tick;
    }
    return std::nullopt;
}

} // namespace

class TestHelpScroll : public QObject
{
    Q_OBJECT

private slots:
    void linesRiseOnePixelPerTickAndChangeColourOnTheWay_data()
    {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("blue");
        // Red and green are always equal.
        QTest::newRow("first line just below the area") << 0 << 1 << 295 << 255 << 255;
        QTest::newRow("tenth line further below") << 0 << 10 << 457 << 255 << 255;
        QTest::newRow("last white row") << 50 << 1 << 245 << 255 << 255;
        QTest::newRow("band, red capped") << 51 << 1 << 244 << 255 << 255;
        QTest::newRow("band, light blue") << 77 << 1 << 218 << 237 << 255;
        QTest::newRow("band, third line") << 200 << 3 << 131 << 142 << 255;
        QTest::newRow("band, exact red") << 248 << 1 << 47 << 51 << 255;
        QTest::newRow("band, lowest red") << 264 << 1 << 31 << 34 << 255;
        QTest::newRow("second line at the band's end") << 282 << 2 << 31 << 34 << 255;
        QTest::newRow("black strip starts") << 265 << 1 << 30 << 0 << 0;
        QTest::newRow("black at the top edge") << 295 << 1 << 0 << 0 << 0;
        QTest::newRow("black above the area") << 330 << 1 << -35 << 0 << 0;
    }
    void linesRiseOnePixelPerTickAndChangeColourOnTheWay()
    {
        QFETCH(int, ticks);
        QFETCH(int, line);
        QFETCH(int, top);
        QFETCH(int, red);
        QFETCH(int, blue);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Help.txt"));
        QVERIFY(writeFile(path, numberedLines(10)));
        HelpScroll scroll(path, W, H);
        QVERIFY(scroll.load());
        // Every tick before the last line leaves must report Scrolled; a restart here would reset
        // the offset and spoil the expected top.
        for (int i = 0; i < ticks; ++i)
            QCOMPARE(scroll.advance(), HelpScroll::Step::Scrolled);

        QCOMPARE(scroll.lineTop(line), top);
        QCOMPARE(HelpScroll::colourAt(top), (HelpScroll::Colour{red, red, blue}));
    }

    void linesAreCentred()
    {
        // Centring needs no file, so an empty path and no load() are enough.
        HelpScroll scroll(QString(), W, H);
        // lineLeft centres a pixel width in W without rounding: (557 - 100) / 2 = 228.5, a
        // full-width line starts at 0, and a zero-width one sits at the midpoint 278.5.
        QCOMPARE(scroll.lineLeft(100), 228.5);
        QCOMPARE(scroll.lineLeft(W), 0.0);
        QCOMPARE(scroll.lineLeft(0), 278.5);
    }

    void theTextStartsAgainAfterTheLastLineHasLeft_data()
    {
        // Both the line count and the area height enter the pass length, so the rows vary each.
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("height");
        QTest::newRow("one line") << 1 << H;
        QTest::newRow("two lines") << 2 << H;
        QTest::newRow("sixty lines") << 60 << H;
        QTest::newRow("one line, low area") << 1 << 40;
    }
    void theTextStartsAgainAfterTheLastLineHasLeft()
    {
        QFETCH(int, lines);
        QFETCH(int, height);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Help.txt"));
        QVERIFY(writeFile(path, numberedLines(lines)));
        HelpScroll scroll(path, W, height);
        QVERIFY(scroll.load());

        // The first pass lasts height + 18 per line + 27 ticks, counting the restarting tick: one
        // line in the 277-pixel area gives 322, sixty lines give 277 + 1080 + 27 = 1384, and one
        // line in a 40-pixel area gives 85.
        const int firstPass = height + 18 * lines + 27;
        QCOMPARE(ticksUntilRestart(scroll, 100000), std::optional<int>(firstPass));
        // The restarting tick moves the fresh text up too: every later pass is one tick shorter.
        QCOMPARE(scroll.offset(), height - 1);
        // Two later passes are measured, so a drift of one tick per pass would show.
        QCOMPARE(ticksUntilRestart(scroll, 100000), std::optional<int>(firstPass - 1));
        QCOMPARE(ticksUntilRestart(scroll, 100000), std::optional<int>(firstPass - 1));
    }

    void emptyTextNeverStartsAgain()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Help.txt"));
        // An empty file loads successfully but yields no lines.
        QVERIFY(writeFile(path, QByteArray()));
        HelpScroll scroll(path, W, H);
        QVERIFY(scroll.load());
        QCOMPARE(scroll.lineCount(), 0);
        // With no lines there is no last line to leave, so no restart ever comes, yet the offset
        // keeps dropping by one per tick.
        QCOMPARE(ticksUntilRestart(scroll, 5000), std::nullopt);
        QCOMPARE(scroll.offset(), H - 5000);
        // An empty text gives an empty visible range whatever the offset.
        QVERIFY(scroll.visibleLines(19).isEmpty());
    }

    void theFileIsReadAgainAtTheRestart()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Help.txt"));
        QVERIFY(writeFile(path, "Eerste\r\n"));
        HelpScroll scroll(path, W, H);
        QVERIFY(scroll.load());
        // The restart is the 322nd tick, so the loop stops one tick short of it.
        const int firstPass = H + 18 + 27;
        for (int i = 1; i < firstPass; ++i)
            QCOMPARE(scroll.advance(), HelpScroll::Step::Scrolled);
        // The file is rewritten before the restart tick, and lines() still shows the old text, so
        // ordinary ticks never read the file.
        QVERIFY(writeFile(path, "Tweede\r\nDerde\r\n"));
        QCOMPARE(scroll.lines(), QStringList{QStringLiteral("Eerste")});

        // Only the restarting advance() reads the file anew, and its two lines replace the old
        // one.
        QCOMPARE(scroll.advance(), HelpScroll::Step::Restarted);
        QCOMPARE(scroll.lines(), (QStringList{QStringLiteral("Tweede"), QStringLiteral("Derde")}));
    }

    void anUnreadableFileGivesNoText()
    {
        QTemporaryDir dir;
        // A path that does not exist and a path naming a directory both make load() return false
        // with zero lines.
        HelpScroll missing(dir.filePath(QStringLiteral("Help.txt")), W, H);
        QVERIFY(!missing.load());
        QCOMPARE(missing.lineCount(), 0);
        HelpScroll folder(dir.path(), W, H);
        QVERIFY(!folder.load());
        QCOMPARE(folder.lineCount(), 0);
    }

    void aReadFailureAtTheRestartIsReported()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Help.txt"));
        QVERIFY(writeFile(path, "Eerste\r\n"));
        HelpScroll scroll(path, W, H);
        QVERIFY(scroll.load());
        // The file is removed after a good load, so the failure can surface only when the restart
        // tries to read it.
        QVERIFY(QFile::remove(path));
        HelpScroll::Step last = HelpScroll::Step::Scrolled;
        int ticks = 0;
        // Stops at the first step other than Scrolled; the 1000-tick cap ends the loop if no other
        // step ever comes.
        while (last == HelpScroll::Step::Scrolled && ticks < 1000) {
            last = scroll.advance();
            ++ticks;
        }
        QCOMPARE(last, HelpScroll::Step::ReloadFailed);
        // The failure is reported on the tick that would have restarted, 277 + 18 + 27 = 322, in
        // place of Restarted.
        QCOMPARE(ticks, H + 18 + 27);
        QCOMPARE(scroll.lineCount(), 0);
        // After a failed reload the text is empty and restartDue() is false.
        QVERIFY(!scroll.restartDue());
    }

    void onlyTheFirst3000LinesAreKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Help.txt"));
        QVERIFY(writeFile(path, numberedLines(3005)));
        HelpScroll scroll(path, W, H);
        QVERIFY(scroll.load());
        QCOMPARE(scroll.lineCount(), 3000);
        QCOMPARE(scroll.line(3000), QStringLiteral("regel 3000"));
        QCOMPARE(ticksUntilRestart(scroll, 100000), std::optional<int>(H + 18 * 3000 + 27));
    }

    // What is drawn must be exactly the lines that touch the area, whatever the length of the text.
    void visibleLinesAreThoseThatTouchTheArea()
    {
        // One pixel taller than the 18-pixel line step, so a line can touch the area while its
        // neighbour does too.
        constexpr int glyphHeight = 19;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Help.txt"));
        QVERIFY(writeFile(path, numberedLines(3000)));
        HelpScroll scroll(path, W, H);
        QVERIFY(scroll.load());
        int tick = 0;
        while (!scroll.restartDue()) {
            // A scan of all 3000 lines on every tick would be slow, so it runs on every seventh
            // tick, on the first 40 ticks while the first lines enter, and near the end while the
            // last line nears the top.
            if (tick % 7 == 0 || tick < 40 || scroll.lineTop(3000) < 40) {
                int first = 0;
                int last = -1;
                for (int i = 1; i <= scroll.lineCount(); ++i) {
                    const int top = scroll.lineTop(i);
                    // A line touches the area when its top is above the bottom edge and its
                    // bottom, top + glyphHeight, is below row 0.
                    if (top < H && top + glyphHeight > 0) {
                        if (first == 0)
                            first = i;
                        last = i;
                    }
                }
                const HelpScroll::Range range = scroll.visibleLines(glyphHeight);
                if (first == 0) {
                    QVERIFY2(range.isEmpty(), qPrintable(QString::number(tick)));
                } else {
                    QCOMPARE(range.first, first);
                    QCOMPARE(range.last, last);
                }
            }
            // The loop ends once restartDue() turns true, so the range is checked across the whole
            // first pass.
            scroll.advance();
            ++tick;
        }
    }

    void theGradientBandsRunFromBlueToBlack_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("lastBlue");
        // Expected results: 4155 gives 832 bands ending in blue 0, 1234 gives 247 ending in 1, and
        // 7 gives two bands ending in 73.
        QTest::newRow("scroll area in twips") << H * 15 << 0;
        QTest::newRow("height not a multiple of five") << 1234 << 1;
        QTest::newRow("tiny") << 7 << 73;
    }
    void theGradientBandsRunFromBlueToBlack()
    {
        QFETCH(int, height);
        QFETCH(int, lastBlue);
        const std::vector<HelpScroll::Band> bands = HelpScroll::gradientBands(height);
        // One band per five units plus one, so the last band reaches past the bottom edge.
        QCOMPARE(int(bands.size()), height / 5 + 1);
        QCOMPARE(bands.front().top, -1);
        QCOMPARE(bands.front().blue, 255);
        QCOMPARE(bands.back().blue, lastBlue);
        QVERIFY(bands.back().bottom > height);
        // With the first top at -1, six units tall and one unit of overlap, band i spans 5 * i - 1
        // to 5 * i + 5: for height 7 the bands are -1 to 5 and 4 to 10, and 10 is past 7.
        for (std::size_t i = 0; i < bands.size(); ++i) {
            QCOMPARE(bands[i].bottom - bands[i].top, 6);
            if (i > 0) {
                QCOMPARE(bands[i].top, bands[i - 1].bottom - 1); // overlapping by one unit
                QVERIFY(bands[i].blue <= bands[i - 1].blue);
            }
        }
        // A zero height gives no bands at all, not the single band that 0 / 5 + 1 would give.
        QVERIFY(HelpScroll::gradientBands(0).empty());
    }

    void everyPixelRowGetsTheBlueOfItsBand()
    {
        // One blue value per pixel row, from 255 at row 0 down to at most 1 at the bottom, never
        // rising and falling by at most 2 between adjacent rows.
        const std::vector<int> rows = HelpScroll::gradientRows(H);
        QCOMPARE(int(rows.size()), H);
        QCOMPARE(rows.front(), 255);
        QVERIFY(rows.back() <= 1);
        for (std::size_t y = 1; y < rows.size(); ++y) {
            const int drop = rows[y - 1] - rows[y];
            QVERIFY2(drop >= 0 && drop <= 2, qPrintable(QString::number(y)));
        }
    }

    void helpBytesBecomeLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        // A final line end adds no empty line, so CR LF alone gives one empty line and "a\r\nb"
        // gives two lines; CR LF, a lone LF and a lone CR each end one line. Valid UTF-8 is
        // decoded as UTF-8 with a leading byte order mark dropped; anything else is read whole as
        // Windows-1252, so in the last row even the valid UTF-8 pair becomes two characters.
        QTest::newRow("empty file") << QByteArray() << QStringList();
        QTest::newRow("one empty line") << QByteArray("\r\n") << QStringList{QString()};
        QTest::newRow("empty lines count")
            << QByteArray("a\r\n\r\nb\r\n") << QStringList{"a", "", "b"};
        QTest::newRow("no line end after the last line") << QByteArray("a\r\nb") << QStringList{"a", "b"};
        QTest::newRow("bare LF and CR") << QByteArray("a\nb\rc\r\n") << QStringList{"a", "b", "c"};
        QTest::newRow("Windows-1252")
            << QByteArray("caf\xe9 \x80 \x93ja\x94 \x85") << QStringList{QStringLiteral("café € “ja” …")};
        QTest::newRow("valid UTF-8") << QByteArray("caf\xc3\xa9 \xe2\x82\xac") << QStringList{QStringLiteral("café €")};
        QTest::newRow("UTF-8 with a byte order mark")
            << QByteArray("\xef\xbb\xbf" "\xc3\xab\r\n") << QStringList{QStringLiteral("ë")};
        QTest::newRow("almost UTF-8 is Windows-1252")
            << QByteArray("\xc3\xa9 \xe9") << QStringList{QStringLiteral("Ã© é")};
    }
    void helpBytesBecomeLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QCOMPARE(HelpScroll::decodeLines(bytes), lines);
    }
};

// The scroll model uses no widgets, so the test runs with a core application rather than a GUI
// one.
QTEST_GUILESS_MAIN(TestHelpScroll)
#include "test_help_scroll.moc"
