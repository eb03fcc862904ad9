#include "ui/Dialogs.h"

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
};

QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
