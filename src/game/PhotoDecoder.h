#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Decodes a family photo for a face's place. Declared here for the board, made beside the photos,
// so the board never reads a photo file itself.
class PhotoDecoder
{
public:
    virtual ~PhotoDecoder() = default;
    // The photo upright, cut to the proportions of `shownSize` and decoded at that size; null when
    // the file cannot be read.
    virtual QImage decode(const QString &path, QSize shownSize) const = 0;
};
