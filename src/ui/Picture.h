#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

// A picture file may have a copy drawn at twice its size beside it, "name@2x.ext". Where the
// picture is shown larger than the file, the copy is read instead; a missing or unreadable copy
// leaves the file itself.

// The file to read for a picture shown at `wantedPixels` (its size on screen times the pixel ratio):
// the sharp copy when the picture is smaller than that and the copy exists, otherwise `path`.
QString sharpestPicture(const QString &path, QSize wantedPixels);

// Loads a picture file. A missing or unreadable file gives a null pixmap and one line on
// standard error naming the file; the caller shows nothing in its place.
QPixmap loadPicture(const QString &path);

// The same, decoded straight to the size it is shown at (times the screen's pixel ratio), so a
// large picture costs neither decoding time nor memory beyond what the screen can show; from the
// sharp copy when the picture alone would be enlarged.
QPixmap loadPicture(const QString &path, QSize shownSize, qreal pixelRatio);

// For a picture that is shown at one size after another but whose decoder cannot decode scaled (a
// GIF): the whole picture as its decoder gives it (a GIF as a palette image, a quarter of the size
// of its RGB form), to keep while it is on show; the sharp copy when it will be shown larger than
// the picture (`largestPixels`: its largest size on screen times the pixel ratio). Missing or
// unreadable: null, with the same line.
QImage decodePicture(const QString &path, QSize largestPixels = {});

// A decoded picture smoothly scaled down to the size it is shown at (times the pixel ratio), as
// loadPicture would give it from the file; one that is no larger is used as it is.
QPixmap scaledPicture(const QImage &source, QSize shownSize, qreal pixelRatio);

// A picture compiled into the program (":/ui/<name>.png"), stored at twice its logical size, most
// of them with a copy at four times (":/ui/<name>@2x.png"). `pixelRatio` is the device pixels a
// logical pixel of it takes on screen: the screen's pixel ratio times the factor its window is scaled
// by. Decoded at that ratio from the file that has enough detail, at most at the detail stored.
inline constexpr qreal storedPixelRatio = 2.0;
QPixmap storedPicture(const QString &name, qreal pixelRatio = storedPixelRatio);
