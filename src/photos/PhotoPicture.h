#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

// A family photo, made ready to stand in a face's place: turned upright from its EXIF
// orientation, cut to the place's shape and decoded at the size it is shown, so a camera's
// 40 megapixels are never in memory at once.
namespace PhotoPicture {

// Pictures that cannot be decoded at a smaller size (GIF, BMP, WebP, a progressive JPEG) are
// only taken up to this many pixels.
inline constexpr qint64 wholeDecodeLimit = 4'000'000;
// Larger than this, not even a scaled decode is tried: nobody's camera makes them.
inline constexpr qint64 pixelLimit = 400'000'000;

// From the file's header only: a picture format the game reads, with a size it can show.
bool isUsable(const QString &path);

// The upright photo cut to the proportions of `shownSize` and scaled to it; null when the file
// cannot be read.
QImage load(const QString &path, QSize shownSize);

// The part of an upright picture of `upright` size that is shown in a place of `shape`: the
// middle of a wide picture, the upper middle of a tall one (where a standing person's face is).
QRect cropRect(QSize upright, QSize shape);

} // namespace PhotoPicture
