/*
 * Paints the frame, then the held pixmap stretched smoothly over the contents rectangle; with no
 * pixmap, only the frame is drawn.
 */
#include "ui/PictureLabel.h"

#include <QPainter>

PictureLabel::PictureLabel(QWidget *parent)
    : QLabel(parent)
{
    setScaledContents(true);
}

void PictureLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    const QPixmap shown = pixmap();
    if (shown.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(contentsRect(), shown);
}
