/*
 * Draws a square picture button with a caption strip below it, sized once from the picture side
 * and caption height given at construction. The tile's look follows focus, hover and press; an
 * optional ring sits inside the picture square, and the picture shrinks to fit within it. Without
 * a picture, a circle with the caption's first letter takes the picture's place. The static
 * moveBetween lets an owning view turn arrow, Home and End keys into focus moves across a grid of
 * tiles.
 */
#include "ui/PictureTile.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

PictureTile::PictureTile(const QString &caption, int pictureSide, int captionHeight, QWidget *parent)
    : QAbstractButton(parent)
    , m_caption(caption)
    , m_side(pictureSide)
    , m_captionHeight(captionHeight)
{
    setAccessibleName(caption);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // The size is fixed here, from the side and caption height, which never change afterwards.
    setFixedSize(sizeHint());
}

void PictureTile::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void PictureTile::setRing(const QColor &colour)
{
    m_ring = colour;
    update();
}

QSize PictureTile::sizeHint() const
{
    // The border is a fourteenth of the side, at least 4. For example, side 140 gives border 10
    // and a tile 160 wide and 160 plus the caption height tall.
    const int edge = std::max(4, m_side / 14);
    return {m_side + 2 * edge, m_side + 2 * edge + m_captionHeight};
}

void PictureTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const int edge = std::max(4, m_side / 14);
    const QRectF whole = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = m_side / 10.0;

    // The tile itself: white on the yellow card, its edge dark blue while it has the keyboard.
    const bool focused = hasFocus();
    const bool lit = focused || underMouse() || isDown();
    painter.setPen(QPen(focused ? QColor(0, 0, 160) : QColor(200, 190, 120), focused ? edge * 0.8 : 2.0));
    painter.setBrush(isDown() ? QColor(235, 245, 255) : lit ? QColor(255, 255, 235) : Qt::white);
    // Inset by 0.4 of the border, so that even the thicker focus pen stays within the widget.
    painter.drawRoundedRect(whole.adjusted(edge * 0.4, edge * 0.4, -edge * 0.4, -edge * 0.4), radius, radius);

    const QRectF picture(edge, edge, m_side, m_side);
    if (m_ring.isValid()) {
        painter.setPen(QPen(m_ring, edge * 1.2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(picture.adjusted(edge * 0.6, edge * 0.6, -edge * 0.6, -edge * 0.6), radius, radius);
    }
    // The ring's pen, centred 0.6 border widths in and 1.2 wide, covers 0 to 1.2 border widths;
    // the picture starts at 1.3, just inside it.
    const QRectF inner = m_ring.isValid() ? picture.adjusted(edge * 1.3, edge * 1.3, -edge * 1.3, -edge * 1.3) : picture;
    if (!m_picture.isNull()) {
        QPainterPath clip;
        clip.addRoundedRect(inner, radius * 0.8, radius * 0.8);
        painter.save();
        painter.setClipPath(clip);
        // Fitted with its aspect ratio kept and centred, so a non-square picture leaves bands that
        // the rounded clip trims at the corners.
        const QSizeF fitted = QSizeF(m_picture.size()).scaled(inner.size(), Qt::KeepAspectRatio);
        QRectF place(QPointF(), fitted);
        place.moveCenter(inner.center());
        // A palette picture is scaled from its 32-bit form, as it would be had it been kept so:
        // Qt's smooth scaling rounds a palette source slightly differently.
        painter.drawImage(place, m_picture.format() == QImage::Format_Indexed8 ? m_picture.convertToFormat(QImage::Format_RGB32) : m_picture);
        painter.restore();
    } else if (!m_caption.isEmpty()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(120, 170, 230));
        // The circle takes 70% of the inner width, and the letter 55% of the circle.
        const qreal round = inner.width() * 0.7;
        painter.drawEllipse(QRectF(inner.center() - QPointF(round / 2, round / 2), QSizeF(round, round)));
        QFont letter = font();
        letter.setBold(true);
        letter.setPixelSize(std::max(1, int(round * 0.55)));
        painter.setFont(letter);
        painter.setPen(Qt::white);
        painter.drawText(inner, Qt::AlignCenter, m_caption.left(1).toUpper());
    }

    if (m_captionHeight > 0 && !m_caption.isEmpty()) {
        QFont text = font();
        text.setBold(true);
        text.setPixelSize(std::max(1, m_captionHeight * 6 / 10));
        // The caption strip lies below the picture square and reaches half a border width into the
        // bottom edge.
        const QRectF line(edge, edge + m_side, m_side, m_captionHeight + edge * 0.5);
        // A long name is made smaller to fit, then cut.
        while (text.pixelSize() > 8 && QFontMetricsF(text).horizontalAdvance(m_caption) > line.width())
            text.setPixelSize(text.pixelSize() - 1);
        painter.setFont(text);
        painter.setPen(QColor(0, 0, 128));
        // Whatever is still too wide at 8 pixels is cut with an ellipsis at the right.
        const QString shown = QFontMetrics(text).elidedText(m_caption, Qt::ElideRight, int(line.width()));
        painter.drawText(line, Qt::AlignCenter | Qt::TextSingleLine, shown);
    }
}

bool PictureTile::moveBetween(const QList<PictureTile *> &tiles, int columns, const QKeyEvent *key)
{
    const int count = int(tiles.size());
    int at = -1;
    for (int i = 0; i < count; ++i)
        if (tiles[i]->hasFocus())
            at = i;
    // False when no tile has the keyboard, columns is not positive, or any modifier other than the
    // keypad is held.
    if (at < 0 || columns <= 0 || key->modifiers() & ~Qt::KeypadModifier)
        return false;
    int to = at;
    switch (key->key()) {
    case Qt::Key_Left: to = at - 1; break;
    case Qt::Key_Right: to = at + 1; break;
    case Qt::Key_Up: to = at - columns; break;
    case Qt::Key_Down: to = at + columns; break;
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = count - 1; break;
    default: return false;
    }
    // A move off the grid leaves focus where it was but still reports the key as used. For
    // example, with 10 tiles in 4 columns, Down from tile 8 targets 12 and nothing moves.
    if (to >= 0 && to < count)
        tiles[to]->setFocus(Qt::OtherFocusReason);
    return true;
}
