#include "app/ChooserWindow.h"

#include "ui/ColourButton.h"
#include "ui/Picture.h"
#include "ui/Twips.h"
#include "ui/WindowLook.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QRadioButton>

namespace {

QRadioButton *boardOption(QWidget *parent, const char *name, const QString &text, int top)
{
    auto *button = new QRadioButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setFont(arial(15.75, true));
    setTextColour(button, QColor(192, 0, 0));
    button->setGeometry(twipsRect(120, top, 2775, 375));
    return button;
}

} // namespace

ChooserWindow::ChooserWindow(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmKiezen"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("   SMOELTJES"));
    setModal(false);
    giveWindowBackground(this, true);

    auto *frame = new QGroupBox(QStringLiteral("hoeveel namen wil je ?"), this);
    frame->setObjectName(QStringLiteral("fraInstellen3"));
    frame->setFont(arial(14.25));
    frame->setGeometry(twipsRect(120, 120, 3135, 1815));
    frame->setStyleSheet(QStringLiteral(
        "QGroupBox#fraInstellen3 { background-color: rgb(255, 255, 192); border: 2px solid rgb(200, 190, 120);"
        " border-radius: 8px; margin-top: 0px; }"
        "QGroupBox#fraInstellen3::title { subcontrol-origin: padding; left: 8px; top: 2px; color: rgb(0, 0, 192); }"));

    m_opt1 = boardOption(frame, "opt1", QStringLiteral("4 namen"), 360 + 60);
    m_opt2 = boardOption(frame, "opt2", QStringLiteral("6 namen"), 720 + 60);
    m_opt1->setChecked(true);

    auto *close = new ColourButton(QStringLiteral("Sluiten"), QColor(0, 255, 255), frame);
    close->setObjectName(QStringLiteral("cmdEinde"));
    close->setFont(arial(15.75));
    close->setGeometry(twipsRect(1080, 1200 + 60, 1215, 495));
    // No default button: a held Enter from the name box must not run on into a board.
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, [this] { emit boardChosen(chosenFaceCount()); });

    ScaledLayout::scaleFixedWindow(this, m_layout, QSize(px(3435) + 10, px(2115) - 10));
}

int ChooserWindow::chosenFaceCount() const
{
    return m_opt2->isChecked() ? 6 : 4;
}

void ChooserWindow::finish()
{
    m_finishing = true;
    close();
}

void ChooserWindow::keyPressEvent(QKeyEvent *event)
{
    // Enter presses "Sluiten" only when the keyboard is on it, as Space does.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier) {
        if (auto *button = qobject_cast<QPushButton *>(focusWidget()); button && button->isEnabled())
            button->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ChooserWindow::closeEvent(QCloseEvent *event)
{
    if (m_finishing)
        event->accept();
    else
        event->ignore();
}
