#include "ui/Dialogs.h"
#include "ui/OverlayBox.h"

#include "support/HeldKey.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs `answer` on the box as soon as it waits for its answer.
void whenBoxOpens(std::function<void(OverlayBox *)> answer)
{
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        if (OverlayBox *box = OverlayBox::waiting(); box && box->isVisible()) {
            poll->stop();
            // Let go only afterwards: waiting in `answer` deletes what was let go, this lambda too.
            answer(box);
            poll->deleteLater();
        }
    });
    poll->start();
}

QStringList buttonTexts(QWidget *box)
{
    QStringList texts;
    for (auto *button : box->findChildren<QPushButton *>())
        texts.append(button->text().remove(QLatin1Char('&')));
    texts.sort();
    return texts;
}

} // namespace

class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void aMessageShowsItsTextPlainWithOneOkButton()
    {
        QtDialogs dialogs;
        QString shownText;
        Qt::TextFormat format = Qt::RichText;
        QStringList buttons;
        whenBoxOpens([&](OverlayBox *box) {
            auto *text = box->findChild<QLabel *>(QStringLiteral("lblTekst"));
            shownText = text->text();
            format = text->textFormat();
            buttons = buttonTexts(box);
            box->button(OverlayBox::Answer::Ok)->click();
        });
        dialogs.inform(nullptr, QStringLiteral("OEPS !"), QStringLiteral("Het was <b>Lisa</b> !"));
        QCOMPARE(shownText, QStringLiteral("Het was <b>Lisa</b> !"));
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(buttons, QStringList({"OK"}));
    }

    void theQuestionAnswersInDutch_data()
    {
        QTest::addColumn<bool>("pressYes");
        QTest::newRow("Ja") << true;
        QTest::newRow("Nee") << false;
    }
    // Only "Ja" and "Nee" answer: Escape and the window manager's close leave the question open.
    void theQuestionAnswersInDutch()
    {
        QFETCH(bool, pressYes);
        QtDialogs dialogs;
        QStringList buttons;
        bool openAfterEscape = false;
        bool closeRefused = false;
        QStringList tabbedTo;
        whenBoxOpens([&](OverlayBox *box) {
            buttons = buttonTexts(box);
            // A box without a window of the game's is a window of its own: the keys go to it once it is active.
            QVERIFY(QTest::qWaitForWindowActive(box->window()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            openAfterEscape = box->isVisible() && OverlayBox::waiting() == box;
            closeRefused = !box->close() && box->isVisible();
            // The keyboard goes round in the box: Ja, Nee, Ja.
            tabbedTo.append(QApplication::focusWidget()->objectName());
            for (int i = 0; i < 2; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                tabbedTo.append(QApplication::focusWidget()->objectName());
            }
            box->button(pressYes ? OverlayBox::Answer::Yes : OverlayBox::Answer::No)->click();
        });
        QCOMPARE(dialogs.askYesNo(nullptr, QStringLiteral("EINDE"), QStringLiteral("Wil je ?")), pressYes);
        QCOMPARE(buttons, QStringList({"Ja", "Nee"}));
        QVERIFY(openAfterEscape);
        QVERIFY(closeRefused);
        QCOMPARE(tabbedTo, QStringList({"cmdJa", "cmdNee", "cmdJa"}));
    }

    void theInputBoxGivesWhatWasTypedOrNothingOnCancel()
    {
        QtDialogs dialogs;
        QStringList buttons;
        whenBoxOpens([&](OverlayBox *box) {
            buttons = buttonTexts(box);
            box->findChild<QLineEdit *>()->insert(QStringLiteral("  Zoë  "));
            box->button(OverlayBox::Answer::Ok)->click();
        });
        QCOMPARE(dialogs.askText(nullptr, QStringLiteral("JE NAAM IS ..."), QStringLiteral("Naam?")),
                 QStringLiteral("  Zoë  "));
        QCOMPARE(buttons, QStringList({"Annuleren", "OK"}));

        whenBoxOpens([](OverlayBox *box) {
            QTest::keyClicks(box->findChild<QLineEdit *>(), QStringLiteral("Tom"));
            box->button(OverlayBox::Answer::Cancel)->click();
        });
        QCOMPARE(dialogs.askText(nullptr, QStringLiteral("JE NAAM IS ..."), QStringLiteral("Naam?")), QString());
    }

    // A key held down since the turn before (or in the box) sends only repeats: they answer no
    // box. A fresh press does, and a held letter still types on in the name box.
    void aHeldKeyAnswersNoBox_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<bool>("marked");  // the repeats marked as such, or passed as real
        QTest::addColumn<QString>("answer");  // what a fresh press gives
        for (const bool marked : {true, false}) {
            const char *repeats = marked ? "marked" : "unmarked";
            QTest::addRow("message, Enter, %s", repeats) << 0 << Qt::Key_Return << marked << "closed";
            QTest::addRow("message, Space, %s", repeats) << 0 << Qt::Key_Space << marked << "closed";
            QTest::addRow("Ja/Nee, Enter, %s", repeats) << 1 << Qt::Key_Return << marked << "Ja";
            QTest::addRow("Ja/Nee, Space, %s", repeats) << 1 << Qt::Key_Space << marked << "Ja";
            QTest::addRow("Ja/Nee, N, %s", repeats) << 1 << Qt::Key_N << marked << "Nee";
            QTest::addRow("name box, Enter, %s", repeats) << 2 << Qt::Key_Return << marked << "aaaa";
            QTest::addRow("name box, Escape, %s", repeats) << 2 << Qt::Key_Escape << marked << "";
        }
    }
    void aHeldKeyAnswersNoBox()
    {
        QFETCH(int, kind);
        QFETCH(Qt::Key, key);
        QFETCH(bool, marked);
        QFETCH(QString, answer);
        QtDialogs dialogs;
        bool openAfterRepeats = false;
        bool closedByFreshPress = false;
        whenBoxOpens([&](OverlayBox *box) {
            QVERIFY(QTest::qWaitForWindowActive(box->window()));
            QWidget *target = QApplication::focusWidget();
            if (kind == 2)
                holdKey(target, Qt::Key_A, QStringLiteral("a"), marked);
            holdKey(target, key, keyText(key), marked);
            openAfterRepeats = box->isVisible() && OverlayBox::waiting() == box;
            for (auto *button : box->findChildren<QPushButton *>())
                openAfterRepeats = openAfterRepeats && !button->isDown();  // not about to click either
            QTest::keyClick(target, key);
            // A button pressed by its letter lets go a moment later.
            closedByFreshPress = QTest::qWaitFor([box] { return !box->isVisible(); }, 1000);
            if (!closedByFreshPress)
                box->answer(OverlayBox::Answer::Cancel);
        });
        QString got;
        if (kind == 0) {
            dialogs.inform(nullptr, QStringLiteral("OEPS !"), QStringLiteral("Jammer."));
            got = QStringLiteral("closed");
        } else if (kind == 1) {
            got = dialogs.askYesNo(nullptr, QStringLiteral("EINDE"), QStringLiteral("Wil je ?")) ? QStringLiteral("Ja")
                                                                                             : QStringLiteral("Nee");
        } else {
            got = dialogs.askText(nullptr, QStringLiteral("JE NAAM IS ..."), QStringLiteral("Naam?"));
        }
        QVERIFY(openAfterRepeats);
        QVERIFY(closedByFreshPress);
        QCOMPARE(got, answer);
    }

    void everyBoxIsLargeEnoughForAChildAtTheWindowsFactor_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("message") << 0;
        QTest::newRow("question") << 1;
        QTest::newRow("name box") << 2;
    }
    void everyBoxIsLargeEnoughForAChildAtTheWindowsFactor()
    {
        QFETCH(int, kind);
        QWidget window;
        window.setProperty("designScale", 2.0); // a window laid out at twice its design size
        window.resize(1800, 1100);
        auto *panel = new QWidget(&window);
        panel->setGeometry(600, 500, 400, 300);
        window.show();

        QtDialogs dialogs;
        QList<QFont> fonts;
        QList<QSize> buttons;
        QList<int> iconsShort;  // how much shorter than its text a button's mark is
        QPoint centre;
        bool inTheWindow = false;
        whenBoxOpens([&](OverlayBox *box) {
            for (auto *label : box->findChildren<QLabel *>())
                if (!label->text().isEmpty())
                    fonts.append(label->font());
            for (auto *button : box->findChildren<QPushButton *>()) {
                buttons.append(button->size());
                fonts.append(button->font());
                iconsShort.append(QFontMetrics(button->font()).capHeight() - button->iconSize().height());
            }
            // Drawn in the window it opens over, wholly inside it: no window of its own.
            inTheWindow = box->window() == &window && window.rect().contains(box->card()->geometry());
            centre = box->card()->mapToGlobal(box->card()->rect().center());
            box->answer(OverlayBox::Answer::Ok);
        });
        if (kind == 0)
            dialogs.inform(panel, QStringLiteral("KLAAR !"), QStringLiteral("Je hebt Sander JUIST onthouden."));
        else if (kind == 1)
            dialogs.askYesNo(&window, QStringLiteral("EINDE"), QStringLiteral("Wil je ?"));
        else
            dialogs.askText(&window, QStringLiteral("JE NAAM IS ..."), QStringLiteral("Naam?"));

        QVERIFY(!fonts.isEmpty());
        for (const QFont &font : fonts) {
            QVERIFY(font.bold());
            QVERIFY(font.pointSizeF() >= 2 * 18 - 0.01);
        }
        QVERIFY(!buttons.isEmpty());
        for (const QSize &button : buttons)
            QVERIFY(button.width() >= 2 * 97 && button.height() >= 2 * 39);
        for (const int shorter : iconsShort)
            QVERIFY(shorter <= 0);
        QVERIFY(inTheWindow);
        if (kind == 0) // over the question it answers, not in the middle of the window
            QVERIFY((centre - panel->mapToGlobal(panel->rect().center())).manhattanLength() <= 6);
    }
};

QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
