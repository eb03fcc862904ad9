#pragma once

#include <QFont>
#include <QRect>
#include <QtMath>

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
