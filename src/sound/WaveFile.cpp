/*
 * Serialises a take as a 44-byte WAV header followed by its samples, all little-endian, and writes
 * that through QSaveFile so the old file stays as it was when any step fails. save tells a folder
 * that exists but refuses writing apart from every other failure.
 */
#include "sound/WaveFile.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <cerrno>
#include <unistd.h>

namespace WaveFile {

namespace {

void append32(QByteArray &bytes, quint32 value)
{
    char le[4];
    qToLittleEndian(value, le);
    bytes.append(le, 4);
}

void append16(QByteArray &bytes, quint16 value)
{
    char le[2];
    qToLittleEndian(value, le);
    bytes.append(le, 2);
}

} // namespace

QByteArray image(const RecordedTake &take)
{
    // Two bytes a sample: 1000 samples give 2000 data bytes and a RIFF size of 2036.
    const auto dataBytes = quint32(take.samples.size() * sizeof(std::int16_t));
    QByteArray bytes;
    bytes.reserve(44 + qsizetype(dataBytes));
    bytes.append("RIFF");
    append32(bytes, 36 + dataBytes);
    bytes.append("WAVEfmt ");
    append32(bytes, 16);
    append16(bytes, 1);  // PCM
    append16(bytes, 1);  // mono
    append32(bytes, quint32(take.sampleRate));
    // Byte rate for mono 16-bit: 44100 Hz gives 88200.
    append32(bytes, quint32(take.sampleRate) * 2);
    append16(bytes, 2);
    append16(bytes, 16);
    bytes.append("data");
    append32(bytes, dataBytes);
    for (const std::int16_t sample : take.samples)
        append16(bytes, quint16(sample));
    return bytes;
}

Saved save(const QString &path, const RecordedTake &take)
{
    if (take.sampleRate <= 0)
        return Saved::Failed;
    const QString folder = QFileInfo(path).absolutePath();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        // Taken at once, before the folder checks below can overwrite errno.
        const int why = errno;
        if (why == EACCES || why == EROFS || why == EPERM || ::access(QFile::encodeName(folder).constData(), W_OK) != 0)
            return QFileInfo(folder).isDir() ? Saved::FolderReadOnly : Saved::Failed;
        return Saved::Failed;
    }
    file.write(image(take));
    return file.commit() ? Saved::Done : Saved::Failed;
}

} // namespace WaveFile
