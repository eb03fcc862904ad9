/*
 * Pairs a photo with a sound file of the same base name; extensionDot finds where a name's
 * extension begins, and the other functions split or replace the name there.
 */
#include "photos/PhotoRecording.h"

namespace PhotoRecording {

namespace {

qsizetype extensionDot(const QString &fileName)
{
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A dot at the name's start, or just after the last slash, begins a hidden name rather than an
    // extension, so "dir/.wav" gives -1.
    return dot > slash + 1 ? dot : -1;
}

} // namespace

QStringList extensions()
{
    return {QStringLiteral("wav"), QStringLiteral("ogg"), QStringLiteral("mp3"), QStringLiteral("flac"),
            QStringLiteral("opus")};
}

bool isRecordingFile(const QString &fileName)
{
    const qsizetype dot = extensionDot(fileName);
    return dot > 0 && extensions().contains(fileName.mid(dot + 1).toLower());
}

QString key(const QString &fileName)
{
    const qsizetype dot = extensionDot(fileName);
    return (dot > 0 ? fileName.left(dot) : fileName).toCaseFolded();
}

QString pathFor(const QString &photoPath)
{
    const qsizetype dot = extensionDot(photoPath);
    return (dot > 0 ? photoPath.left(dot) : photoPath) + QStringLiteral(".wav");
}

} // namespace PhotoRecording
