/*
 * Reads a file in 1024-byte pieces into one image; a read error drops everything read so far and
 * gives an empty image.
 */
#include "sound/SoundLoader.h"

#include <QFile>

QByteArray readWaveImage(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray image;
    char piece[1024];
    for (;;) {
        const qint64 got = file.read(piece, sizeof piece);
        if (got < 0)
            return {};
        if (got == 0)
            break;
        image.append(piece, got);
    }
    return image;
}
