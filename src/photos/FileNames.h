#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// File names on disk are bytes, and not every one is UTF-8 (a name copied from an old computer
// or a camera card: "Zo\xeb.jpg"). Such a name keeps each odd byte as a code unit U+DC80..U+DCFF,
// so the file can still be opened by the name the program holds; shown() turns those into U+FFFD.
namespace FileNames {

QString fromBytes(QByteArrayView bytes);
QByteArray toBytes(const QString &name);
QString shown(const QString &name);

} // namespace FileNames
