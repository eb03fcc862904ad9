#pragma once

#include "game/Tempo.h"

#include <QString>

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
// the defaults; a file that cannot be written leaves the choice for this run only.
class PlaySettingsStore
{
public:
    // An empty path keeps the settings in memory only.
    explicit PlaySettingsStore(QString filePath = {});

    PlaySettings load() const;
    void save(const PlaySettings &settings);

private:
    QString m_filePath;
    PlaySettings m_inMemory;
};
