/*
 * Drives HelpWindow and the HelpWindows collection through real widgets: the scroll drawn frame by
 * frame, the close button named cmdEinde that appears after the first pass or when there is no
 * text, the restart that re-reads the file and returns the window home, and closing by button, by
 * Escape or all together. Most tests stop the window's tmrVeld timer and call tick() themselves,
 * so pass lengths of H + 18 per line + 27 ticks hold exactly. Closing only posts the deletion, so
 * tests call settle() before checking QPointer handles or leaving scope.
 */
#include "help/HelpWindow.h"
#include "help/HelpWindows.h"

#include "support/HeldKey.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Area size the window is expected to draw; the tick counts below are worked from it.
constexpr int W = 557;
constexpr int H = 277;

// Writes the whole help file and returns false on a failed open or a short write, so setup errors
// fail the test at once.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size();
}

// Finds the close button by object name; the tests dereference the result, so the window has to
// keep that name.
QPushButton *sluiten(HelpWindow *window)
{
    return window->findChild<QPushButton *>(QStringLiteral("cmdEinde"));
}

// Finds the tick timer by object name, so tests can stop it, read its interval or check whether it
// runs.
QTimer *timer(HelpWindow *window)
{
    return window->findChild<QTimer *>(QStringLiteral("tmrVeld"));
}

// Closed windows delete themselves a moment later.
void settle()
{
    // Delivers pending deferred-delete events at once, so a window whose deletion was posted is
    // gone before the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A window whose ticks the test gives itself, one by one.
HelpWindow *manualWindow(const QString &path)
{
    // Created without a parent, so nothing but closeWindow() and settle() ends its life.
    auto *window = new HelpWindow(path);
    // Stopping the timer right after construction keeps real time from adding ticks, so the test's
    // tick() calls are the only ones.
    timer(window)->stop();
    return window;
}

} // namespace

class TestHelpWindow : public QObject
{
    Q_OBJECT

private slots:
    void sluitenAppearsAfterTheFirstPassAndStays()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Help.txt"));
        QVERIFY(writeFile(path, "Eerste regel\r\n"));
        HelpWindow *window = manualWindow(path);
        window->show();
        QVERIFY(sluiten(window)->isHidden());

        // The restart is the 322nd tick, so after 321 ticks the button is still hidden.
        const int firstPass = H + 18 + 27;
        for (int tick = 1; tick < firstPass; ++tick)
            window->tick();
        QVERIFY(sluiten(window)->isHidden());
        // The restarting tick shows the button and starts the timer again at TickMs, although
        // manualWindow had stopped it.
        window->tick();
        QVERIFY(!sluiten(window)->isHidden());
        QVERIFY(timer(window)->isActive());
        QCOMPARE(timer(window)->interval(), HelpWindow::TickMs);

        // Stopped again so that only manual ticks follow.
        timer(window)->stop();
        for (int tick = 0; tick < 2 * firstPass; ++tick) // through the next restarts
            window->tick();
        // Once shown, the button stays shown through later restarts.
        QVERIFY(!sluiten(window)->isHidden());
        window->closeWindow();
        settle();
    }

    void theRestartReadsTheFileAgainAndComesBackHome()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Help.txt"));
        QVERIFY(writeFile(path, "Eerste\r\n"));
        HelpWindow *window = manualWindow(path);
        window->show();
        // Showing the window puts it at homePosition().
        QCOMPARE(window->pos(), HelpWindow::homePosition());
        window->move(500, 400); // dragged away by the player
        for (int tick = 1; tick < H + 18 + 27; ++tick)
            window->tick();
        QVERIFY(writeFile(path, "Tweede\r\nDerde\r\n"));
        QCOMPARE(window->scroll().lines(), QStringList{QStringLiteral("Eerste")});

        // The restarting tick both reloads the text and moves the window back from where it was
        // dragged.
        window->tick();
        QCOMPARE(window->scroll().lines(), (QStringList{QStringLiteral("Tweede"), QStringLiteral("Derde")}));
        QCOMPARE(window->pos(), HelpWindow::homePosition());
        window->closeWindow();
        settle();
    }

    void withoutAHelpFileTheGradientAndSluitenShowAtOnce()
    {
        QTemporaryDir dir;
        // QPointer tracks the window so the test can see it deleted after the click.
        QPointer<HelpWindow> window = new HelpWindow(dir.filePath(QStringLiteral("Help.txt")));
        window->show();
        // Without a file there is nothing to scroll, so the button shows at once and the timer is
        // not running.
        QVERIFY(!sluiten(window)->isHidden());
        QVERIFY(!timer(window)->isActive());
        // The frame holds only the background gradient: pure blue in the top row and blue at most
        // 1 in the bottom row, as gradientRows() gives.
        QCOMPARE(window->frame().pixel(W / 2, 0), qRgb(0, 0, 255));
        QVERIFY(qBlue(window->frame().pixel(W / 2, H - 1)) <= 1);

        QTest::mouseClick(sluiten(window), Qt::LeftButton);
        settle();
        QVERIFY(window.isNull());
    }

    void aFailedReadAtTheRestartHaltsTheScrollWithSluiten()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Help.txt"));
        QVERIFY(writeFile(path, "Eerste\r\n"));
        HelpWindow *window = manualWindow(path);
        // Runs to one tick before the restart, then removes the file so the restart's read fails.
        for (int tick = 1; tick < H + 18 + 27; ++tick)
            window->tick();
        QVERIFY(QFile::remove(path));
        window->tick();
        // A failed reload stops the timer and shows the button instead of scrolling an empty text.
        QVERIFY(!timer(window)->isActive());
        QVERIFY(!sluiten(window)->isHidden());
        window->closeWindow();
        settle();
    }

    void eachLineIsDrawnCentredInTheColourOfItsHeight_data()
    {
        QTest::addColumn<int>("top");
        QTest::addColumn<QRgb>("colour");
        // Colours follow HelpScroll::colourAt: a top of 250 lies in the white rows, 150 in the
        // band where red and green scale with height, 5 in the black strip.
        QTest::newRow("white, low in the area") << 250 << qRgb(255, 255, 255);
        QTest::newRow("light blue, half way") << 150 << qRgb(163, 163, 255);
        QTest::newRow("black, in the top strip") << 5 << qRgb(0, 0, 0);
    }
    void eachLineIsDrawnCentredInTheColourOfItsHeight()
    {
        QFETCH(int, top);
        QFETCH(QRgb, colour);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Help.txt"));
        // Ten wide letters make the line broad enough for its centre to be measured.
        QVERIFY(writeFile(path, "MMMMMMMMMM\r\n"));
        HelpWindow *window = manualWindow(path);
        // A tick draws the frame first and moves the text up after.
        for (int tick = 0; tick < H + 18 - top + 1; ++tick)
            window->tick();
        const QImage frame = window->frame();
        // A pixel equal to its row's gradient blue is background; any other pixel is ink from the
        // line.
        const std::vector<int> gradient = HelpScroll::gradientRows(H);

        int minX = W;
        int maxX = -1;
        bool fullColour = false;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const QRgb pixel = frame.pixel(x, y);
                if (pixel == qRgb(0, 0, gradient[std::size_t(y)]))
                    continue;
                // Ink may appear only in the 20 rows starting at the line's top.
                QVERIFY2(y >= top && y < top + 20, qPrintable(QStringLiteral("ink at row %1").arg(y)));
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                // Anti-aliased edges blend with the background, so only some pixels, not all, need
                // the exact line colour.
                fullColour = fullColour || pixel == colour;
            }
        }
        QVERIFY(fullColour);
        // The ink must span more than 50 pixels, so a few stray pixels cannot pass as the line.
        QVERIFY(maxX > minX + 50);
        // maxX is inclusive, so minX + maxX + 1 is twice the ink's centre and is compared with W.
        QVERIFY(std::abs((minX + maxX + 1) - W) <= 6); // centred within three pixels
        window->closeWindow();
        settle();
    }

    // The help text that comes with the game: Windows-1252 with CR LF, and every line fits.
    void theShippedHelpTextFitsTheWindow()
    {
        // Reads the help file from the assets directory the build defines, not a temporary copy.
        const QString path = QStringLiteral(SMOELTJES_ASSETS_DIR "/Data/Help.txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.contains("\xe9\xe9n")); // "één", one byte a letter
        QVERIFY(bytes.endsWith("\r\n"));
        // Every LF and every CR must belong to a CR LF pair, so the file has no bare line ends.
        QCOMPARE(bytes.count("\n"), bytes.count("\r\n"));
        QCOMPARE(bytes.count("\r"), bytes.count("\r\n"));

        HelpScroll scroll(path, W, H);
        QVERIFY(scroll.load());
        QVERIFY(scroll.lineCount() >= 40 && scroll.lineCount() <= 80);
        // The expected line holds the accented word, so it checks that the single-byte letters
        // decode correctly.
        QVERIFY(scroll.lines().contains(QStringLiteral("Een juiste naam geeft je één punt erbij.")));
        const QFontMetrics metrics(HelpWindow::textFont());
        // Each line must fit within the area width minus 20 pixels, measured in the font the
        // window draws with.
        for (const QString &line : scroll.lines())
            QVERIFY2(metrics.horizontalAdvance(line) <= W - 20, qPrintable(line));
    }

    void aBoardClosesAllItsHelpWindowsAtOnce()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Help.txt"));
        QVERIFY(writeFile(path, "Eerste\r\nTweede\r\n"));
        QWidget board;
        board.show();
        HelpWindows helpWindows(path);
        QList<QPointer<HelpWindow>> opened;
        // Each open() makes a separate window over the same board and file.
        for (int i = 0; i < 3; ++i)
            opened.append(helpWindows.open(&board));
        QCOMPARE(helpWindows.openWindows().size(), 3);
        for (const QPointer<HelpWindow> &window : opened) {
            QVERIFY(window->isVisible());
            QCOMPARE(window->pos(), HelpWindow::homePosition());
            QVERIFY(timer(window)->isActive());
        }
        opened[0]->tick(); // each scrolls on its own
        // Ticking one window moves only its own scroll, so its offset ends one below the others'.
        QCOMPARE(opened[0]->scroll().offset(), opened[1]->scroll().offset() - 1);

        // closeAll deletes every open window while the board stays, and the list of open windows
        // is empty afterwards.
        helpWindows.closeAll();
        settle();
        for (const QPointer<HelpWindow> &window : opened)
            QVERIFY(window.isNull());
        QVERIFY(helpWindows.openWindows().isEmpty());
        QVERIFY(board.isVisible());
    }

    void sluitenClosesOnlyItsOwnWindow()
    {
        QTemporaryDir dir; // no help file: "Sluiten" shows at once
        QWidget board;
        board.show();
        HelpWindows helpWindows(dir.filePath(QStringLiteral("Help.txt")));
        QPointer<HelpWindow> first = helpWindows.open(&board);
        QPointer<HelpWindow> second = helpWindows.open(&board);

        // Clicking the first window's button removes only that window from openWindows(); the
        // second stays open.
        QTest::mouseClick(sluiten(first), Qt::LeftButton);
        settle();
        QVERIFY(first.isNull());
        QVERIFY(!second.isNull() && second->isVisible());
        QCOMPARE(helpWindows.openWindows(), QList<HelpWindow *>{second.data()});
        helpWindows.closeAll();
        settle();
        QVERIFY(second.isNull());
    }

    // A help window takes the keyboard as it opens, and Escape closes the one the keyboard is in,
    // whether it scrolls or shows "Sluiten"; a held Escape's repeats do not run on into the next.
    void escapeClosesTheHelpWindowThatHasTheFocus_data()
    {
        QTest::addColumn<bool>("withText");
        QTest::addColumn<bool>("marked");  // the repeats marked as such, or passed as real
        QTest::newRow("scrolling, marked") << true << true;
        QTest::newRow("scrolling, unmarked") << true << false;
        QTest::newRow("Sluiten shown, marked") << false << true;
    }
    void escapeClosesTheHelpWindowThatHasTheFocus()
    {
        QFETCH(bool, withText);
        QFETCH(bool, marked);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Help.txt"));
        if (withText)
            QVERIFY(writeFile(path, "Eerste regel\r\n"));
        QWidget board;
        board.show();
        // The board has to be active first, so that a help window opened over it can take the
        // keyboard focus.
        board.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&board));
        HelpWindows helpWindows(path);
        QPointer<HelpWindow> first = helpWindows.open(&board);
        QPointer<HelpWindow> second = helpWindows.open(&board);
        // Drawn on the board, the last one opened has the keyboard.
        QVERIFY(QTest::qWaitFor([&] {
            QWidget *focus = QApplication::focusWidget();
            return focus && (focus == second || second->isAncestorOf(focus));
        }));
        // Key events go to whichever widget inside the second window holds the focus.
        QWidget *keyboard = QApplication::focusWidget();

        holdKey(keyboard, Qt::Key_Escape, keyText(Qt::Key_Escape), marked);
        settle();
        // The window must still be open after the events holdKey sends, whether the repeats are
        // marked or not; only the plain Escape click that follows closes it.
        QVERIFY(!second.isNull() && second->isVisible());
        QTest::keyClick(keyboard, Qt::Key_Escape);
        settle();
        QVERIFY(second.isNull());
        // Escape closes only the focused window, leaving the first help window and the board open.
        QVERIFY(!first.isNull() && first->isVisible());
        QVERIFY(board.isVisible());
        helpWindows.closeAll();
        settle();
    }
};

// Widgets need a full application object, hence QTEST_MAIN here.
QTEST_MAIN(TestHelpWindow)
#include "test_help_window.moc"
