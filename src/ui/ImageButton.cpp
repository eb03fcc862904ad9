#include "ui/ImageButton.h"

#include <QPainter>

ImageButton::ImageButton(QWidget *parent)
    : QAbstractButton(parent)
{
    // Tab reaches it, a click leaves the focus where it was: a later Enter or Space must not
    // press a picture again that was only clicked.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

void ImageButton::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void ImageButton::setToolTipAndName(const QString &tip)
{
    setToolTip(tip);
    setAccessibleName(tip);
    setText(tip);
}

QSize ImageButton::sizeHint() const
{
    return m_picture.isNull() ? QSize(32, 32) : m_picture.deviceIndependentSize().toSize();
}

void ImageButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_picture.isNull())
        painter.drawPixmap(rect(), m_picture);
    if (isDown())
        painter.fillRect(rect(), QColor(0, 0, 0, 40));
    if (!isEnabled())
        painter.fillRect(rect(), QColor(224, 224, 224, 140));
    // The focus ring only for keyboard users: a child clicking sees no dotted box.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        painter.setPen(QPen(QColor(0, 0, 160), 2, Qt::DotLine));
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}
