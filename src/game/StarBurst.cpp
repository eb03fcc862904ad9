/*
 * Paints a ring of stars that fly out from the widget's centre as progress rises. setProgress and
 * setStarSize keep their input in range and repaint. Nothing is painted at progress 0 or 1, so the
 * widget is blank before and after a run.
 */
#include "game/StarBurst.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>

namespace {

QPainterPath star(QPointF centre, qreal outer)
{
    QPainterPath path;
    // Ten points, 36 degrees apart and starting straight up, alternate between the outer and the
    // inner radius.
    const qreal inner = outer * 0.45;
    for (int i = 0; i < 10; ++i) {
        const qreal angle = -M_PI / 2 + i * M_PI / 5;
        const qreal radius = i % 2 == 0 ? outer : inner;
        const QPointF point = centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

} // namespace

StarBurst::StarBurst(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("verdictStars"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void StarBurst::setProgress(qreal progress)
{
    m_progress = std::clamp<qreal>(progress, 0, 1);
    update();
}

void StarBurst::setStarSize(int pixels)
{
    // A size below 4 pixels is taken as 4.
    m_starSize = std::max(4, pixels);
    update();
}

void StarBurst::paintEvent(QPaintEvent *)
{
    if (m_progress <= 0 || m_progress >= 1)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    // From the edge of the face out to the edge of the widget, quickly at first.
    const qreal start = 0.55 * std::min(width(), height()) / 2;
    // Stops half a star short of the edge, so the stars stay inside the widget.
    const qreal end = std::min(width(), height()) / 2.0 - m_starSize / 2.0;
    // Ease-out: at progress 0.5 the stars have gone 0.75 of the way.
    const qreal out = 1 - (1 - m_progress) * (1 - m_progress);
    // Full opacity until 0.6, then falling linearly to zero; at 0.8 it is 0.5.
    const qreal fade = m_progress < 0.6 ? 1 : (1 - m_progress) / 0.4;
    // The stars reach their full size at progress 0.25.
    const qreal grow = std::min<qreal>(1, m_progress * 4);
    painter.setOpacity(fade);
    const QColor fill(255, 204, 0);
    const QPen outline(QColor(230, 130, 0), std::max(1.0, m_starSize / 10.0));
    for (int i = 0; i < starCount; ++i) {
        // Spread round the face, a little turned so that none sits straight above it.
        const qreal angle = -M_PI / 2 + 0.3 + i * 2 * M_PI / starCount;
        // Odd-numbered stars travel only 0.8 as far and are drawn 0.75 as large.
        const qreal radius = start + (end - start) * out * (i % 2 == 0 ? 1.0 : 0.8);
        const QPointF at = centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
        const QPainterPath shape = star(at, m_starSize / 2.0 * grow * (i % 2 == 0 ? 1.0 : 0.75));
        painter.fillPath(shape, fill);
        painter.strokePath(shape, outline);
    }
}
