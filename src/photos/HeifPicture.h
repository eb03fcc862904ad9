#pragma once

#include <QImage>
#include <QSize>

class QIODevice;

// Decodes the primary picture of a HEIF file (what phones save) through libheif, turned upright
// by its irot and imir boxes, and scales it down at once to no less than `atLeast` each way:
// libheif decodes a picture whole, so only one full-size copy is ever held. Null on any error,
// and for a picture larger than the limits of PhotoHeader.
namespace HeifPicture {

QImage decode(QIODevice &device, qint64 fileSize, QSize atLeast);

} // namespace HeifPicture
