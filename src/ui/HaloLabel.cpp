/*
 * Draws its single line over a two-layer halo stroked along the letters' outlines. The halo's
 * width follows the font: fitMargins reserves it at both ends, and changeEvent reapplies it
 * whenever the font changes.
 */
#include "ui/HaloLabel.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

HaloLabel::HaloLabel(const QString &text, const QColor &halo, QWidget *parent)
    : QLabel(text, parent)
    , m_halo(halo)
{
    setTextFormat(Qt::PlainText);
    fitMargins();
}

int HaloLabel::haloWidth() const
{
    // A seventh of the line height, rounded, never below 2. A 21-pixel line gives 3; a 10-pixel
    // line gives 1.43, which rounds to 1 and is raised to 2.
    return std::max(2, int(std::lround(QFontMetricsF(font()).height() / 7.0)));
}

void HaloLabel::fitMargins()
{
    // Room at both ends for the halo, so that it is not cut off at the first or last letter.
    const int width = haloWidth();
    setContentsMargins(width, 0, width, 0);
}

void HaloLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitMargins();
}

void HaloLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(font());
    const QRectF area = contentsRect();
    qreal left = area.left();
    if (alignment() & Qt::AlignHCenter)
        left += (area.width() - metrics.horizontalAdvance(text())) / 2;
    else if (alignment() & Qt::AlignRight)
        left += area.width() - metrics.horizontalAdvance(text());
    // The line is centred vertically. The painter path and drawText both place text by its
    // baseline, so the ascent is added to the centred line's top.
    const qreal baseline = area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent();
    const QPointF origin(left, baseline);

    QPainterPath letters;
    letters.addText(origin, font(), text());
    const qreal width = haloWidth();
    // Soft: a wide faint ring under a narrower, fuller one.
    QColor outer = m_halo;
    outer.setAlpha(115);
    // A pen is centred on the outline, so this stroke reaches a full halo width beyond the letters
    // and the inner one half of that. The letters drawn last cover the strokes' inner halves.
    painter.strokePath(letters, QPen(outer, 2 * width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QColor inner = m_halo;
    inner.setAlpha(217);
    painter.strokePath(letters, QPen(inner, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(origin, text());
}
