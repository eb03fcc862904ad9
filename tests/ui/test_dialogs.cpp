#include "ui/Dialogs.h"

#include "support/HeldKey.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs `answer` on the modal box as soon as it is open.
void whenBoxOpens(std::function<void(QWidget *)> answer)
{
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            answer(box);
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
        whenBoxOpens([&](QWidget *box) {
            auto *message = qobject_cast<QMessageBox *>(box);
            shownText = message->text();
            format = message->textFormat();
            buttons = buttonTexts(message);
            message->accept();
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
        whenBoxOpens([&](QWidget *box) {
            auto *message = qobject_cast<QMessageBox *>(box);
            buttons = buttonTexts(message);
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape);
            openAfterEscape = box->isVisible() && QApplication::activeModalWidget() == box;
            closeRefused = !box->close() && box->isVisible();
            message->button(pressYes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        QCOMPARE(dialogs.askYesNo(nullptr, QStringLiteral("EINDE"), QStringLiteral("Wil je ?")), pressYes);
        QCOMPARE(buttons, QStringList({"Ja", "Nee"}));
        QVERIFY(openAfterEscape);
        QVERIFY(closeRefused);
    }

    void theInputBoxGivesWhatWasTypedOrNothingOnCancel()
    {
        QtDialogs dialogs;
        QStringList buttons;
        whenBoxOpens([&](QWidget *box) {
            buttons = buttonTexts(box);
            box->findChild<QLineEdit *>()->insert(QStringLiteral("  Zoë  "));
            qobject_cast<QInputDialog *>(box)->accept();
        });
        QCOMPARE(dialogs.askText(nullptr, QStringLiteral("JE NAAM IS ..."), QStringLiteral("Naam?")),
                 QStringLiteral("  Zoë  "));
        QCOMPARE(buttons, QStringList({"Annuleren", "OK"}));

        whenBoxOpens([](QWidget *box) {
            QTest::keyClicks(box->findChild<QLineEdit *>(), QStringLiteral("Tom"));
            qobject_cast<QInputDialog *>(box)->reject();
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
        whenBoxOpens([&](QWidget *box) {
            QWidget *target = box->focusWidget() ? box->focusWidget() : box;
            if (kind == 2)
                holdKey(target, Qt::Key_A, QStringLiteral("a"), marked);
            holdKey(target, key, keyText(key), marked);
            openAfterRepeats = box->isVisible() && QApplication::activeModalWidget() == box;
            for (auto *button : box->findChildren<QPushButton *>())
                openAfterRepeats = openAfterRepeats && !button->isDown();  // not about to click either
            QTest::keyClick(target, key);
            // A button pressed by its letter lets go a moment later.
            closedByFreshPress = QTest::qWaitFor([box] { return !box->isVisible(); }, 1000);
            if (!closedByFreshPress)
                qobject_cast<QDialog *>(box)->reject();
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
        window.resize(1200, 900);
        auto *panel = new QWidget(&window);
        panel->setGeometry(100, 300, 400, 300);
        window.show();

        QtDialogs dialogs;
        QList<QFont> fonts;
        QList<QSize> buttons;
        QPoint centre;
        whenBoxOpens([&](QWidget *box) {
            for (auto *label : box->findChildren<QLabel *>())
                if (!label->text().isEmpty())
                    fonts.append(label->font());
            for (auto *button : box->findChildren<QPushButton *>()) {
                buttons.append(button->size());
                fonts.append(button->font());
            }
            centre = box->geometry().center();
            qobject_cast<QDialog *>(box)->accept();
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
        if (kind == 0) // over the question it answers, not in the middle of the window
            QVERIFY((centre - panel->mapToGlobal(panel->rect().center())).manhattanLength() <= 6);
    }
};

QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
