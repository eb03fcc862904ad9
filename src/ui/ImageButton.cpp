#include "ui/ImageButton.h"

#include "ui/Twips.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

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
    // The focus ring only for keyboard users: a child clicking sees no ring.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange))
        paintFocusRing(painter);
}

void ImageButton::paintFocusRing(QPainter &painter) const
{
    // A dark ring between two light lines shows on a pale picture and on a dark one alike; it is
    // at least three pixels wide at the window's scale, to be found from a distance. It runs round,
    // along a round icon's edge, instead of boxing the icon in.
    const qreal factor = Scale::of(this);
    const int dark = qCeil(3.0 * factor);
    const int light = std::max(1, qRound(factor));
    const auto band = [&](int inset, int width, const QColor &colour) {
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        for (const int edge : {inset, inset + width}) {
            const QRectF shape = QRectF(rect()).adjusted(edge, edge, -edge, -edge);
            const qreal radius = std::min(shape.width(), shape.height()) / 2;
            path.addRoundedRect(shape, radius, radius);
        }
        painter.fillPath(path, colour);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    band(0, light, QColor(255, 255, 255));
    band(light, dark, QColor(16, 16, 72));
    band(light + dark, light, QColor(255, 255, 255));
    painter.restore();
}
