#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

// Loads a picture file. A missing or unreadable file gives a null pixmap and one line on
// standard error naming the file; the caller shows nothing in its place.
QPixmap loadPicture(const QString &path);

// The same, decoded straight to the size it is shown at (times the screen's pixel ratio), so a
// large picture costs neither decoding time nor memory beyond what the screen can show.
QPixmap loadPicture(const QString &path, QSize shownSize, qreal pixelRatio);

// For a picture that is shown at one size after another but whose decoder cannot decode scaled (a
// GIF): the whole picture as its decoder gives it (a GIF as a palette image, a quarter of the size
// of its RGB form), to keep while it is on show. Missing or unreadable: null, with the same line.
QImage decodePicture(const QString &path);

// A decoded picture smoothly scaled down to the size it is shown at (times the pixel ratio), as
// loadPicture would give it from the file; one that is no larger is used as it is.
QPixmap scaledPicture(const QImage &source, QSize shownSize, qreal pixelRatio);

// A picture compiled into the program (":/ui/<name>.png"), stored at twice its logical size. On a
// screen with a smaller pixel ratio it is decoded at that ratio instead.
inline constexpr qreal storedPixelRatio = 2.0;
QPixmap storedPicture(const QString &name, qreal screenPixelRatio = storedPixelRatio);
