/*
 * Tests the agreement screen that InfoWindow::openFrom puts in place of a board window. Opening it
 * hides the board and shows the screen maximized. Closing it by button, Alt+A, Enter or the
 * window's own close box destroys the screen and shows the very same board again. FakeBoard is a
 * visible window whose timer keeps counting, so a test can see that hiding does not stop the
 * board. LinkRecorder replaces the real link opener and records each URL it is handed. settle
 * flushes deferred deletes so each QPointer check sees the closed screen gone.
 */
#include "app/AgreementText.h"
#include "app/Contact.h"
#include "app/InfoWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include <memory>

namespace {

// Stands in for a game board: a window whose turn timer keeps running.
struct FakeBoard
{
    // The 5 ms timer starts counting at construction, and the window is shown so that openFrom has
    // a visible board to hide.
    explicit FakeBoard(const QString &name)
    {
        window->setObjectName(name);
        window->resize(400, 300);
        // Capturing this holds up because the timer is a member and is destroyed along with the
        // struct.
        QObject::connect(&turnTimer, &QTimer::timeout, [this] { ++ticks; });
        turnTimer.start(5);
        window->show();
    }
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QTimer turnTimer;
    int ticks = 0;
};

// succeed is the result the opener reports back, so a test can act as if no mail program or
// browser is present.
struct LinkRecorder
{
    QList<QUrl> urls;
    bool succeed = true;
    InfoWindow::LinkOpener opener()
    {
        // The lambda keeps a pointer to this recorder, so the recorder must outlive any InfoWindow
        // given the opener.
        return [this](const QUrl &url) {
            urls.append(url);
            return succeed;
        };
    }
};

template<typename T>
T *child(QWidget *window, const char *name)
{
    // Returns nullptr when no child of that type has the name, so a misspelled name fails at the
    // later use.
    return window->findChild<T *>(QLatin1String(name));
}

void settle()
{
    // A closed screen is expected to be deleted only once DeferredDelete events are delivered,
    // which is why the QPointer checks come after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QList<QWidget *> visibleWindows()
{
    QList<QWidget *> visible;
    // Collects only the shown top-level widgets, so comparing the result to a one-item list proves
    // that exactly one window is on screen.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            visible.append(widget);
    }
    return visible;
}

} // namespace

class TestInfoWindow : public QObject
{
    Q_OBJECT

private slots:
    void theAgreementButtonBringsBackTheVeryBoardThatOpenedIt_data()
    {
        // Two board names are used to check that the returned board keeps its own name and
        // identity.
        QTest::addColumn<QString>("board");
        QTest::newRow("four faces") << QStringLiteral("frmSmoeltjes");
        QTest::newRow("six faces") << QStringLiteral("frmSmoeltjes2");
    }
    void theAgreementButtonBringsBackTheVeryBoardThatOpenedIt()
    {
        QFETCH(QString, board);
        FakeBoard fake(board);
        LinkRecorder links;
        // A second round checks that the same board can open the screen again after it came back.
        for (int round = 0; round < 2; ++round) {
            QPointer<InfoWindow> info = InfoWindow::openFrom(fake.window.get(), links.opener());
            QVERIFY(fake.window->isHidden());
            // Only the info window is visible, so the board is hidden and not merely covered.
            QCOMPARE(visibleWindows(), QList<QWidget *>{info.data()});
            QVERIFY(info->windowState() & Qt::WindowMaximized);

            // Hidden is not paused: the turn goes on behind the info screen.
            const int before = fake.ticks;
            // At 5 ms per tick, three more ticks mean the timer kept running for at least about 15
            // ms while the board was hidden.
            QTRY_VERIFY(fake.ticks >= before + 3);

            QTest::mouseClick(child<QPushButton>(info, "cmdSluit"), Qt::LeftButton);
            settle();
            QVERIFY(info.isNull());
            // This compares against the same pointer, so a newly made board would fail the check.
            QCOMPARE(visibleWindows(), QList<QWidget *>{fake.window.get()});
            QCOMPARE(fake.window->objectName(), board);
            QVERIFY(fake.turnTimer.isActive());
        }
        // Closing the screen hands no URL to the opener.
        QVERIFY(links.urls.isEmpty());
    }

    void altAAgreesToo()
    {
        FakeBoard fake(QStringLiteral("frmSmoeltjes"));
        LinkRecorder links;
        QPointer<InfoWindow> info = InfoWindow::openFrom(fake.window.get(), links.opener());
        // Key events need an active window, so the test activates the screen and waits for that
        // first.
        QApplication::setActiveWindow(info);
        QVERIFY(QTest::qWaitForWindowActive(info));
        // The access key acts through the close button, so the check below must poll instead of
        // checking at once.
        QTest::keyClick(info, Qt::Key_A, Qt::AltModifier);
        QTRY_VERIFY(info.isNull()); // an access key presses the button visibly, a moment later
        QVERIFY(fake.window->isVisible());
    }

    void theScreenOpensOnItsButtonSoEnterLeavesIt()
    {
        FakeBoard fake(QStringLiteral("frmSmoeltjes"));
        LinkRecorder links;
        QPointer<InfoWindow> info = InfoWindow::openFrom(fake.window.get(), links.opener());
        QApplication::setActiveWindow(info);
        QVERIFY(QTest::qWaitForWindowActive(info));
        auto *button = child<QPushButton>(info, "cmdSluit");
        // Focus starts on the close button, which is why one Return leaves the screen.
        QCOMPARE(QApplication::focusWidget(), button);

        // Tab reaches the links, which then show a focus mark (and still their whole address);
        // Backtab goes back to the button.
        auto *mail = child<QLabel>(info, "lblMail");
        for (QLabel *link : {mail, child<QLabel>(info, "lblURL")})
            QVERIFY(link->contentsRect().width() >= link->fontMetrics().horizontalAdvance(link->text()));
        // A grab taken before focus arrives lets the test prove, by a different image, that Tab
        // draws a visible mark.
        const QImage unmarked = mail->grab().toImage();
        QTest::keyClick(button, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), mail);
        QVERIFY(mail->grab().toImage() != unmarked);
        QTest::keyClick(mail, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), button);

        QTest::keyClick(button, Qt::Key_Return);
        settle();
        QVERIFY(info.isNull());
        QVERIFY(fake.window->isVisible());
        QVERIFY(links.urls.isEmpty());
    }

    void aCloseBoxOfTheWindowManagerAlsoBringsBackTheBoard()
    {
        FakeBoard fake(QStringLiteral("frmSmoeltjes"));
        LinkRecorder links;
        QPointer<InfoWindow> info = InfoWindow::openFrom(fake.window.get(), links.opener());
        // close() returns true only if the close event was accepted.
        QVERIFY(info->close());
        settle();
        QVERIFY(info.isNull());
        QVERIFY(fake.window->isVisible());
    }

    void theLinksAreHandedOverExactlyAtEveryClick()
    {
        FakeBoard fake(QStringLiteral("frmSmoeltjes2"));
        LinkRecorder links;
        links.succeed = false; // no mail program, no browser: the screen stays as it is
        QPointer<InfoWindow> info = InfoWindow::openFrom(fake.window.get(), links.opener());
        auto *mail = child<QLabel>(info, "lblMail");
        auto *site = child<QLabel>(info, "lblURL");
        QCOMPARE(mail->text(), contact::email());
        QCOMPARE(site->text(), contact::website());

        QTest::mouseClick(mail, Qt::LeftButton);
        QTest::mouseClick(site, Qt::LeftButton);
        QTest::mouseClick(mail, Qt::LeftButton);
        QTest::mouseClick(child<QLabel>(info, "lblEmail"), Qt::LeftButton);
        // Of these five clicks only three count: lblEmail is not a link, and a right click opens
        // nothing.
        QTest::mouseClick(mail, Qt::RightButton);

        QCOMPARE(links.urls.size(), 3);
        const QUrl mailLink = links.urls.at(0);
        // In the subject, spaces are percent-encoded as %20 while the commas and dots stay
        // literal.
        QCOMPARE(mailLink.toEncoded(),
                 QByteArray("mailto:info@toverlab.example"
                            "?subject=Een%20bedenking,%20een%20vraagje,%20...%20voor%20TOVERLAB."));
        // Decoding the subject gives back the plain sentence.
        QCOMPARE(QUrlQuery(mailLink).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
                 QStringLiteral("Een bedenking, een vraagje, ... voor TOVERLAB."));
        QCOMPARE(links.urls.at(1).toEncoded(), QByteArray("https://www.toverlab.example/"));
        // A second click on the mail label hands over an equal URL, not a changed one.
        QCOMPARE(links.urls.at(2), mailLink);

        // From the keyboard too: Enter or Space on a focused link.
        QTest::keyClick(site, Qt::Key_Return);
        QTest::keyClick(mail, Qt::Key_Space);
        // mid(3) skips the three mouse-click URLs, leaving the keyboard ones in press order: the
        // site, then the mail.
        QCOMPARE(links.urls.mid(3), QList<QUrl>({links.urls.at(1), mailLink}));

        // With the opener reporting failure, the screen stays open and the board stays hidden.
        QVERIFY(!info.isNull() && info->isVisible());
        QVERIFY(fake.window->isHidden());
        QCOMPARE(mail->text(), contact::email());
        // Closing and settling here keeps this screen from leaking into the next test.
        info->close();
        settle();
    }

    void theHandPointerShowsOverTheTwoLinksOnly()
    {
        LinkRecorder links;
        // With a null board the screen is only constructed, never shown, which is enough to
        // inspect its labels.
        InfoWindow info(nullptr, links.opener());
        const QList<QLabel *> labels = info.findChildren<QLabel *>();
        // Requiring at least six labels keeps the loop from passing on an empty or nearly empty
        // screen.
        QVERIFY(labels.size() >= 6);
        for (QLabel *label : labels) {
            const bool link = label->objectName() == QLatin1String("lblMail")
                || label->objectName() == QLatin1String("lblURL");
            // WA_SetCursor must be set exactly on the two links. The label's name goes into the
            // failure message.
            QVERIFY2(label->testAttribute(Qt::WA_SetCursor) == link, qPrintable(label->objectName()));
            if (link) {
                const Qt::CursorShape shape = label->cursor().shape();
                QVERIFY(shape == Qt::PointingHandCursor || shape == Qt::BitmapCursor);
            }
        }
    }

    // The agreement's scroll bar grows with the page, as its text does.
    void theScrollBarGrowsWithThePage_data()
    {
        QTest::addColumn<qreal>("factor");
        QTest::newRow("1280x1024") << 1.6;
        QTest::newRow("3840x2160") << 3.86;
    }
    void theScrollBarGrowsWithThePage()
    {
        QFETCH(qreal, factor);
        FakeBoard board(QStringLiteral("frmSmoeltjes"));
        // The scale is set as a property on the board. For 1.6 the bar must be at least
        // qRound(24.0) = 24 px wide, and for 3.86 at least qRound(57.9) = 58 px.
        board.window->setProperty("designScale", factor);
        LinkRecorder links;
        InfoWindow info(board.window.get(), links.opener());
        info.resize(3840, 2160);
        info.show();
        // Posted events are delivered first so that layout and polish have run before the bar is
        // measured.
        QCoreApplication::sendPostedEvents();
        QScrollBar *bar = child<QPlainTextEdit>(&info, "Text2")->verticalScrollBar();
        QVERIFY2(bar->width() >= qRound(15 * factor), qPrintable(QString::number(bar->width())));
        QVERIFY(bar->isVisible());
    }

    void theAgreementIsShownWholeAndCannotBeEdited()
    {
        // The source text itself is pinned: 50 lines, 10 blank-line-separated paragraphs, and a
        // length between 4800 and 5400 characters.
        const QString text = agreementText();
        const QStringList lines = text.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 50);
        QCOMPARE(text.split(QStringLiteral("\n\n")).size(), 10);
        QVERIFY(text.size() > 4800 && text.size() < 5400);

        LinkRecorder links;
        InfoWindow info(nullptr, links.opener());
        auto *box = child<QPlainTextEdit>(&info, "Text2");
        const QString shown = box->toPlainText();
        // Newlines are replaced by spaces on both sides, so the box may break lines differently
        // but must keep every word and space.
        QCOMPARE(QString(shown).replace(QLatin1Char('\n'), QLatin1Char(' ')),
                 QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        // The ten paragraph breaks must still survive in the box.
        QCOMPARE(shown.split(QStringLiteral("\n\n")).size(), 10);
        QVERIFY(box->isReadOnly());
        // Typing into the read-only box must leave its text unchanged.
        QTest::keyClicks(box, QStringLiteral("xyz"));
        QCOMPARE(box->toPlainText(), shown);
    }
};

// QTEST_MAIN creates the application object and runs every private slot above as a test.
QTEST_MAIN(TestInfoWindow)
#include "test_info_window.moc"
