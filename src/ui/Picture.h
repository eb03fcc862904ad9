#pragma once

#include <QPixmap>
#include <QString>

// Loads a picture file. A missing or unreadable file gives a null pixmap and one line on
// standard error naming the file; the caller shows nothing in its place.
QPixmap loadPicture(const QString &path);

// A picture compiled into the program (":/ui/<name>.png"), drawn at twice its logical size.
QPixmap storedPicture(const QString &name);
