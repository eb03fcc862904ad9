#pragma once

#include <QByteArray>
#include <QString>

// Reads a sound file whole into memory. Any failure gives an empty image; nothing is reported.
QByteArray readWaveImage(const QString &path);
