#include "ui/Dialogs.h"

#include "ui/HeldKeyGuard.h"
#include "ui/Twips.h"

#include <QCloseEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

namespace {

// Messages are for children: the text as large as the board's names, the buttons large too,
// all at the factor of the window they open over; only a fresh key press answers them.
void makeReadable(QDialog *box, QWidget *parent)
{
    const Scale scale{Scale::of(parent), QPoint()};
    const QFont font = scale.font(arial(18, true));
    box->setFont(font);
    // A message box gives its text and buttons fonts of their own: they are set one by one.
    for (QLabel *label : box->findChildren<QLabel *>())
        label->setFont(font);
    const QSize button = scale.size(QSize(px(1455), px(585)));
    for (QPushButton *push : box->findChildren<QPushButton *>()) {
        push->setFont(font);
        push->setMinimumSize(button);
    }
    // A key held down since the last turn or question must not answer this one blind.
    HeldKeyGuard::watchApplication();
}

// A message opened over a control stands over that control (the question it answers), not in the
// middle of a large window. It is placed once its size is final, as it is shown.
class MessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        const QWidget *over = parentWidget();
        if (over && !over->isWindow())
            move(over->mapToGlobal(over->rect().center()) - rect().center());
    }
};

// A question that only its buttons answer: Escape and the window manager's close are refused.
class AnswerOnlyBox final : public MessageBox
{
public:
    using MessageBox::MessageBox;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->matches(QKeySequence::Cancel))
            return;
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent *event) override
    {
        if (!clickedButton()) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }
};

template<typename Box = MessageBox>
Box *plainBox(QWidget *parent, const QString &title, const QString &text)
{
    auto *box = new Box(parent);
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    box->setIcon(QMessageBox::Information);
    box->setWindowTitle(title);
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    return box;
}

} // namespace

void QtDialogs::inform(QWidget *parent, const QString &title, const QString &text)
{
    std::unique_ptr<QMessageBox> box(plainBox(parent, title, text));
    box->setStandardButtons(QMessageBox::Ok);
    box->button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    makeReadable(box.get(), parent);
    box->exec();
}

bool QtDialogs::askYesNo(QWidget *parent, const QString &title, const QString &text)
{
    std::unique_ptr<QMessageBox> box(plainBox<AnswerOnlyBox>(parent, title, text));
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box->button(QMessageBox::Yes)->setText(QStringLiteral("&Ja"));
    box->button(QMessageBox::No)->setText(QStringLiteral("&Nee"));
    box->setDefaultButton(QMessageBox::Yes);
    makeReadable(box.get(), parent);
    return box->exec() == QMessageBox::Yes;
}

QString QtDialogs::askText(QWidget *parent, const QString &title, const QString &prompt)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(QString());
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Annuleren"));
    makeReadable(&dialog, parent);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.textValue();
}
