#include "ui/HeldKeyGuard.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

void HeldKeyGuard::guard(QWidget *box)
{
    // The key goes to the control that has the focus and on to the box only when that one passes it.
    auto *guard = new HeldKeyGuard(box);
    box->installEventFilter(guard);
    for (QWidget *control : box->findChildren<QWidget *>())
        control->installEventFilter(guard);
}

bool HeldKeyGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    if (!key->isAutoRepeat())
        return false;
    const bool answers = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape;
    return answers || !qobject_cast<QLineEdit *>(watched);
}
