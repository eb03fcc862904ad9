#pragma once

#include "game/Tempo.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// The player's own choices that are kept between runs.
struct PlaySettings
{
    bool speechOn = true;
    Tempo tempo = Tempo::Gewoon;
    // Play with the photos of the own-photos folder, when it holds enough of them.
    bool ownPhotos = false;

    bool operator==(const PlaySettings &) const = default;
};

// Reads and writes PlaySettings in a settings file. Missing, damaged or unknown values read as
// the defaults. What is saved holds for the rest of the run whatever becomes of the file; a file
// that cannot be written leaves the choices for this run only, and says so.
class PlaySettingsStore
{
public:
    // Larger than this, the file is none the game wrote: it is set aside as "<file>.kapot",
    // unread, and the defaults are used.
    static constexpr qint64 sizeLimit = 64 * 1024;

    // An empty path keeps the settings in memory only.
    explicit PlaySettingsStore(QString filePath = {});

    // The choices saved in this run; before any, those of the file.
    PlaySettings load() const;
    void save(const PlaySettings &settings);
    // The last save did not reach the file: the choices will not be there next time.
    bool couldNotKeep() const { return m_couldNotKeep; }

    // The file's format: an INI file with one [General] section, as QSettings writes it. Only the
    // keys of PlaySettings are read, and only they are written.
    static PlaySettings parse(QByteArrayView bytes);
    static QByteArray serialize(const PlaySettings &settings);

private:
    QString m_filePath;
    std::optional<PlaySettings> m_saved;
    bool m_couldNotKeep = false;
};
