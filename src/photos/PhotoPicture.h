#pragma once

#include "photos/PhotoSet.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class QIODevice;

// A family photo, made ready to stand in a face's place: turned upright, cut to the place's
// shape and decoded at the size it is shown, so a camera's 40 megapixels are never in memory at
// once. Files are opened without ever waiting on them and their headers are checked against the
// limits of PhotoHeader before anything is decoded. Every function here may run on any thread.
namespace PhotoPicture {

// From the file's header only: what keeps it from being shown, or nothing when it can be.
std::optional<PhotoSet::Reason> problem(const QString &path);
inline bool isUsable(const QString &path) { return !problem(path); }

// The upright photo cut to the proportions of `shownSize` and scaled to it; null when the file
// cannot be read within the limits.
QImage load(const QString &path, QSize shownSize);

// The same from a device open at the start of `fileSize` bytes of a photo file.
QImage decode(QIODevice &device, qint64 fileSize, QSize shownSize);

// What stands in a face's place when its photo could not be had in time: a plain figure on a
// quiet background, with the name below it.
QImage placeholder(QSize size, const QString &name);

// The part of an upright picture of `upright` size that is shown in a place of `shape`: the
// middle of a wide picture, the upper middle of a tall one (where a standing person's face is).
QRect cropRect(QSize upright, QSize shape);

// A picture as stored, turned upright by an EXIF orientation (1 to 8).
QImage turnedUpright(const QImage &stored, int orientation);

} // namespace PhotoPicture
