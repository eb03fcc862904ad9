#pragma once

#include "sound/VoiceRecorder.h"

#include <QByteArray>
#include <QString>

// A recording written as a WAV file (16-bit PCM, mono).
namespace WaveFile {

enum class Saved {
    Done,
    FolderReadOnly,  // the folder may not be written in: said plainly, nothing else changes
    Failed,          // the disk is full, the folder is gone, ...
};

QByteArray image(const RecordedTake &take);
// Replaces the file at `path` whole or not at all.
Saved save(const QString &path, const RecordedTake &take);

} // namespace WaveFile
