/*
 * Derives the button's whole stylesheet from one face colour: 160 darker for the border, 120
 * darker when pressed, a thicker dark blue border on focus and grey text when disabled.
 */
#include "ui/ColourButton.h"

ColourButton::ColourButton(const QString &text, const QColor &face, QWidget *parent)
    : QPushButton(text, parent)
{
    const QColor pressed = face.darker(120);
    const QColor border = face.darker(160);
    setStyleSheet(QStringLiteral(
                      "QPushButton { background-color: %1; color: black; border: 2px solid %2;"
                      " border-radius: 6px; padding: 0px; }"
                      "QPushButton:pressed { background-color: %3; }"
                      "QPushButton:focus { border: 3px solid rgb(0, 0, 160); }"
                      "QPushButton:disabled { color: rgb(120, 120, 120); }")
                      .arg(face.name(), border.name(), pressed.name()));
    setCursor(Qt::PointingHandCursor);
}
