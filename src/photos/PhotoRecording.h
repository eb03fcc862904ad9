#pragma once

#include <QString>
#include <QStringList>

// A recording of a photo's name: a sound file beside it with the same base name ("Emma.jpg" and
// "Emma.wav"; "Sophie [Sofie].jpg" and "Sophie [Sofie].ogg"), heard in place of the voice.
namespace PhotoRecording {

// The sound files taken, in the order one is chosen when a name has several.
QStringList extensions();
bool isRecordingFile(const QString &fileName);
// The same key for a photo and its recording: the file name without its extension, case folded.
QString key(const QString &fileName);
// Where a recording made in the game is written: "Name.wav" beside the photo.
QString pathFor(const QString &photoPath);

} // namespace PhotoRecording
