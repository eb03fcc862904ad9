#pragma once

#include <QImage>
#include <QSize>

class QIODevice;

// Decodes a JPEG through libjpeg at the smallest of its eighths, quarters or halves that still
// gives at least `atLeast` pixels each way, as stored (before any EXIF turn). The memory libjpeg
// may take and the number of scans are bounded, so no file can make it hold a whole giant
// picture or decode one scan after another without end. Null on any error.
namespace JpegPicture {

inline constexpr int scanLimit = 100;

QImage decode(QIODevice &device, QSize atLeast);

} // namespace JpegPicture
