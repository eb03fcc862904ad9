#pragma once

#include "photos/FoundHeads.h"
#include "photos/PhotoSet.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class QIODevice;

// A family photo, made ready to stand in a face's place: turned upright, cut to the place's
// shape around the face found in it (FaceCrop) and decoded at the size it is shown, so a camera's 40 megapixels are never in memory at
// once. Files are opened without ever waiting on them and their headers are checked against the
// limits of PhotoHeader before anything is decoded. Every function here may run on any thread.
namespace PhotoPicture {

// From the file's header only: what keeps it from being shown, or nothing when it can be.
std::optional<PhotoSet::Reason> problem(const QString &path);
inline bool isUsable(const QString &path) { return !problem(path); }

// The upright photo cut to the proportions of `shownSize` and scaled to it; null when the file
// cannot be read within the limits. The head is looked for once a file (FoundHeads::shared()).
QImage load(const QString &path, QSize shownSize);

// The same from a device open at the start of `fileSize` bytes of a photo file, looking for the head.
QImage decode(QIODevice &device, qint64 fileSize, QSize shownSize);
// The same around `head` when it holds what was found before; otherwise the head is looked for
// on a copy no larger than FaceFinder::probeSide and `head` is given what was found.
QImage decode(QIODevice &device, qint64 fileSize, QSize shownSize, std::optional<FoundHeads::Head> &head);

// What stands in a face's place when its photo could not be had in time: a plain figure on a
// quiet background, with the name below it.
QImage placeholder(QSize size, const QString &name);

// A picture as stored, turned upright by an EXIF orientation (1 to 8).
QImage turnedUpright(const QImage &stored, int orientation);

} // namespace PhotoPicture
