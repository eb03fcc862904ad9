#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// Decodes a JPEG straight to `size` pixels (RGB32). libjpeg decodes at the smallest of its
// eighths that is still at least that large, and each of its rows is filtered into place as it
// comes, so neither the whole picture nor a second copy of the result is ever held: a backdrop for
// a large screen costs its own size and a few rows. Null when the data is no JPEG, is damaged,
// holds more than `largestSourcePixels` or more than 100 scans, is CMYK, or is so far out of
// proportion with `size` that its filtered rows would take over 8 MB; the caller then reads it as
// any picture.
namespace FittedJpeg {

inline constexpr qint64 largestSourcePixels = 64LL * 1024 * 1024;

QImage decode(const QByteArray &file, QSize size);

} // namespace FittedJpeg
