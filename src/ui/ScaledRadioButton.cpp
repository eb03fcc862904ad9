/*
 * Hands both its size hint and its painting to OptionLook, passing true where the check box passes
 * false; QRadioButton's own painting is never called.
 */
#include "ui/ScaledRadioButton.h"

#include "ui/OptionLook.h"

ScaledRadioButton::ScaledRadioButton(const QString &text, QWidget *parent)
    : QRadioButton(text, parent)
{
}

QSize ScaledRadioButton::sizeHint() const
{
    return OptionLook::sizeHint(this);
}

void ScaledRadioButton::paintEvent(QPaintEvent *)
{
    OptionLook::paint(this, true);
}
