#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

// Decodes a PNG row by row into a small picture, never holding more than one row of the
// original: the part `clip` of the picture as scaled to `scaledSize`. An interlaced PNG is read
// from its first pass only (every eighth pixel each way), which is plenty for a small picture.
// Null on any error.
QImage decodePngScaled(const QString &path, QSize scaledSize, QRect clip);
