/*
 * Hands both its size hint and its painting to OptionLook, passing false where the radio button
 * passes true.
 */
#include "ui/ScaledCheckBox.h"

#include "ui/OptionLook.h"

ScaledCheckBox::ScaledCheckBox(const QString &text, QWidget *parent)
    : QCheckBox(text, parent)
{
}

QSize ScaledCheckBox::sizeHint() const
{
    return OptionLook::sizeHint(this);
}

void ScaledCheckBox::paintEvent(QPaintEvent *)
{
    OptionLook::paint(this, false);
}
