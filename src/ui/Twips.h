#pragma once

#include <QFont>
#include <QRect>
#include <QtMath>

#include <algorithm>

class QScreen;
class QWidget;

// Window layouts are designed in twips: fifteen twips to a logical pixel.
constexpr int px(int twips) { return (twips + 7) / 15; }

inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

inline QFont designFont(const QString &family, qreal points, bool bold = false, bool underline = false)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

inline QFont arial(qreal points, bool bold = false, bool underline = false)
{
    return designFont(QStringLiteral("Arial"), points, bold, underline);
}

// Every window is designed at one size and shown larger on a larger screen, all by one factor.
// The layouts keep their design pixels; this turns them into the pixels on screen.
struct Scale
{
    // The board's client area at design size: the area every factor is measured against.
    static constexpr QSize designArea{801, 559};

    qreal factor = 1.0;
    QPoint origin; // where the design area's top left lies in the window

    // Edges are scaled, not sizes, so that controls that met in the design still meet and
    // controls that did not overlap still do not.
    int x(qreal designX) const { return origin.x() + qRound(designX * factor); }
    int y(qreal designY) const { return origin.y() + qRound(designY * factor); }
    int length(qreal design) const { return qRound(design * factor); }
    QPoint point(QPoint design) const { return {x(design.x()), y(design.y())}; }
    QSize size(QSize design) const { return {length(design.width()), length(design.height())}; }
    QRect rect(const QRect &design) const
    {
        return QRect(QPoint(x(design.left()), y(design.top())),
                     QPoint(x(design.left() + design.width()), y(design.top() + design.height())))
            .adjusted(0, 0, -1, -1);
    }
    // Text is set at the scaled size, never stretched.
    QFont font(const QFont &design) const
    {
        QFont scaled = design;
        if (design.pixelSize() > 0)
            scaled.setPixelSize(std::max(1, length(design.pixelSize())));
        else
            scaled.setPointSizeF(design.pointSizeF() * factor);
        return scaled;
    }

    // The largest factor at which `area` fits in `room`, with the area centred; never below 1.
    static Scale fitting(QSize room, QSize area = designArea)
    {
        Scale scale;
        if (area.isEmpty())
            return scale;
        scale.factor = std::max(1.0, std::min(qreal(room.width()) / area.width(), qreal(room.height()) / area.height()));
        scale.origin = QPoint(std::max(0, qRound((room.width() - area.width() * scale.factor) / 2)),
                              std::max(0, qRound((room.height() - area.height() * scale.factor) / 2)));
        return scale;
    }

    // The program's factor on a screen: the design area fitted into its available geometry.
    static qreal forScreen(const QScreen *screen);
    // The factor a window was laid out at; a window that is not scaled takes its screen's.
    static qreal of(const QWidget *widget);
};
