#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

class QIODevice;

// Decodes a PNG row by row into a small picture, never holding more than one row of the
// original: the part `clip` of the picture as scaled to `scaledSize` (no larger than the picture
// itself). A large interlaced PNG is read from its first pass only (every eighth pixel each way),
// which is plenty for a small picture. Chunks of more than a megabyte end the decode, whatever
// they claim. Null on any error.
QImage decodePngScaled(QIODevice &device, QSize scaledSize, QRect clip);
