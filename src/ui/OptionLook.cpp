/*
 * Lays out and paints hand-drawn check boxes and radio buttons. measure gathers the sizes that
 * depend on font and scale. of turns them into indicator, icon and text rectangles for the
 * button's current size, and sizeHint adds the same parts end to end, so paint, which draws from
 * of, agrees with both. Line widths, dot, tick and ring are fractions of the letter height or the
 * scale factor, so they grow with both.
 */
#include "ui/OptionLook.h"

#include "ui/Twips.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

const QColor ink(0, 0, 128);
const QColor tick(0, 150, 60);
const QColor focusRing(0, 0, 160);

// Sizes in pixels at the button's font and scale, shared by of and sizeHint so the hint and the
// drawn layout use the same numbers.
struct Measures
{
    qreal factor;
    int side;     // the indicator's side: the height of the letters, capitals and accents included
    int gap;      // between indicator, icon and text
    int iconSide; // 0 without an icon
    int textWidth;
};

Measures measure(const QAbstractButton *button)
{
    const QFontMetricsF metrics(button->font());
    Measures m{};
    m.factor = Scale::of(button);
    m.side = qCeil(metrics.ascent());
    // Grows with the scale but never below 3: a factor of 1.5 gives 6, and a factor of 0.5 gives
    // 2, raised to 3.
    m.gap = std::max(3, qRound(4 * m.factor));
    if (!button->icon().isNull())
        m.iconSide = std::max(m.side, qRound(button->iconSize().height() * m.factor));
    m.textWidth = qCeil(metrics.horizontalAdvance(button->text()));
    return m;
}

} // namespace

OptionLook OptionLook::of(const QAbstractButton *button)
{
    const Measures m = measure(button);
    const int height = button->height();
    // Clamped to the button's height so a tall icon shrinks instead of spilling above and below.
    const int iconSide = std::min(m.iconSide, height);
    OptionLook look;
    int left = std::max(1, qRound(m.factor));
    // Centred vertically: a 30-pixel button with a 20-pixel indicator puts it at y 5.
    look.indicator = QRect(left, (height - m.side) / 2, m.side, m.side);
    left = look.indicator.right() + 1 + m.gap;
    if (iconSide > 0) {
        look.icon = QRect(left, (height - iconSide) / 2, iconSide, iconSide);
        left = look.icon.right() + 1 + m.gap;
    }
    // The text takes everything right of the last gap, and becomes zero wide when the button is
    // narrower than that.
    look.text = QRect(left, 0, std::max(0, button->width() - left), height);
    return look;
}

QSize OptionLook::sizeHint(const QAbstractButton *button)
{
    const Measures m = measure(button);
    const int left = std::max(1, qRound(m.factor));
    // The same left margin, parts and gaps as of, plus one more gap after the text.
    const int width = left + m.side + m.gap + (m.iconSide > 0 ? m.iconSide + m.gap : 0) + m.textWidth + m.gap;
    const int height = std::max({m.side, m.iconSide, qCeil(QFontMetricsF(button->font()).height())});
    return {width, height};
}

void OptionLook::paint(QAbstractButton *button, bool round)
{
    const OptionLook look = of(button);
    const bool enabled = button->isEnabled();
    QPainter painter(button);
    painter.setRenderHint(QPainter::Antialiasing);

    // The chosen one of a row of round options stands out on a light band, seen from afar.
    if (round && button->isChecked()) {
        // It ends a round end's width after the caption.
        const qreal radius = button->height() / 2.0;
        const qreal end = look.text.left() + QFontMetricsF(button->font()).horizontalAdvance(button->text()) + radius;
        // Clamped to the button's width. The half-pixel inset keeps the one-pixel pen line inside
        // the widget instead of half cut off.
        const QRectF band = QRectF(0, 0, std::min(end, qreal(button->width())), button->height()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(QColor(255, 170, 0), std::max(1.0, Scale::of(button))));
        painter.setBrush(QColor(255, 255, 255, 210));
        painter.drawRoundedRect(band, radius, radius);
    }

    const QRectF box = QRectF(look.indicator);
    // About a tenth of the indicator's side, at least 1 pixel; the rectangle is then inset by half
    // the pen so the stroke stays inside the indicator. A 22-pixel indicator gets a 2-pixel line,
    // inset 1 pixel.
    const qreal line = std::max(1.0, box.height() / 11);
    const QRectF inner = box.adjusted(line / 2, line / 2, -line / 2, -line / 2);
    painter.setPen(QPen(enabled ? ink : QColor(150, 150, 150), line));
    painter.setBrush(button->isDown() ? QColor(220, 220, 235) : QColor(255, 255, 255));
    if (round)
        painter.drawEllipse(inner);
    else
        painter.drawRoundedRect(inner, box.width() / 5, box.width() / 5);
    if (button->isChecked()) {
        if (round) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(enabled ? ink : QColor(150, 150, 150));
            // The dot's radius is 27% of the indicator's side, so it leaves a white ring inside
            // the outline.
            const qreal dot = box.width() * 0.27;
            painter.drawEllipse(box.center(), dot, dot);
        } else {
            QPainterPath path;
            // The tick's three points are fractions of the indicator, so its shape stays the same
            // at any size.
            path.moveTo(box.left() + box.width() * 0.22, box.top() + box.height() * 0.52);
            path.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.72);
            path.lineTo(box.left() + box.width() * 0.80, box.top() + box.height() * 0.28);
            painter.setPen(QPen(enabled ? tick : QColor(150, 150, 150), box.width() / 7, Qt::SolidLine, Qt::RoundCap,
                                Qt::RoundJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(path);
        }
    }

    if (!look.icon.isEmpty()) {
        // Stretched to its place: an icon never draws itself larger than its largest picture.
        const QIcon &icon = button->icon();
        QSize largest;
        for (const QSize &size : icon.availableSizes())
            largest = largest.expandedTo(size);
        // Asks for the largest stored size and lets drawPixmap scale it into the icon's place. An
        // icon with no listed sizes is asked for its place's size instead.
        const QPixmap picture = icon.pixmap(largest.isValid() ? largest : look.icon.size(), button->devicePixelRatioF(),
                                            enabled ? QIcon::Normal : QIcon::Disabled);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(look.icon, picture);
    }

    painter.setPen(button->palette().color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.setFont(button->font());
    painter.drawText(look.text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, button->text());

    // The focus ring only for keyboard users, round the text as the platform draws it.
    if (button->hasFocus() && button->window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        const QFontMetricsF metrics(button->font());
        // Twice the scale factor, rounded, at least 1; the padding keeps a pixel between the ring
        // and the letters.
        const qreal width = std::max(1, qRound(2 * Scale::of(button)));
        const qreal pad = width + 1;
        QRectF ring(look.text.left() - pad, (button->height() - metrics.height()) / 2 - pad / 2,
                    metrics.horizontalAdvance(button->text()) + 2 * pad, metrics.height() + pad);
        // Clipped to the button inset by half the pen, so no side of the ring is cut off at the
        // widget's edge.
        ring = ring.intersected(QRectF(button->rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2));
        painter.setPen(QPen(focusRing, width));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(ring, width * 2, width * 2);
    }
}
