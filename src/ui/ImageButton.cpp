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

void ImageButton::setCrossedOut(bool crossedOut)
{
    if (m_crossedOut == crossedOut)
        return;
    m_crossedOut = crossedOut;
    update();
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
    if (m_crossedOut)
        paintStroke(painter);
    if (isDown())
        painter.fillRect(rect(), QColor(0, 0, 0, 40));
    if (!isEnabled())
        painter.fillRect(rect(), QColor(224, 224, 224, 140));
    // The focus ring only for keyboard users: a child clicking sees no ring.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange))
        paintFocusRing(painter);
}

void ImageButton::paintStroke(QPainter &painter) const
{
    // Friendly rather than forbidding: a round-ended red line in a white edge, corner to corner,
    // so the picture below stays recognisable.
    const QRectF area(rect());
    const qreal side = std::min(area.width(), area.height());
    const QPointF from(area.left() + area.width() * 0.2, area.top() + area.height() * 0.2);
    const QPointF to(area.right() - area.width() * 0.2, area.bottom() - area.height() * 0.2);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 255, 255), side * 0.17, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
    painter.setPen(QPen(QColor(225, 40, 40), side * 0.11, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
    painter.restore();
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
