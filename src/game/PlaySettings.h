#pragma once

#include "core/ProblemReport.h"
#include "game/Tempo.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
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

// The keys of PlaySettings in the settings files.
namespace SettingKeys {
inline const QString speech = QStringLiteral("namen_uitspreken");
inline const QString tempo = QStringLiteral("tempo");
inline const QString ownPhotos = QStringLiteral("eigenFotos");
inline const QStringList all{speech, tempo, ownPhotos};
} // namespace SettingKeys

// Reads and writes PlaySettings in a settings file. Missing, damaged or unknown values read as
// the defaults. What is saved holds for the rest of the run whatever becomes of the file; a file
// that cannot be written leaves the choices for this run only, and says so.
class PlaySettingsStore
{
public:
    // Larger than this, the file is none the game wrote: it is set aside as "<file>.kapot",
    // unread, and the defaults are used.
    static constexpr qint64 sizeLimit = 64 * 1024;

    // An empty path keeps the settings in memory only. `defaults` stand where the file says
    // nothing (a school's defaults); the `locked` keys always have their default, whatever the
    // file or a save says.
    explicit PlaySettingsStore(QString filePath = {}, PlaySettings defaults = {}, QStringList locked = {});

    // The choices saved in this run; before any, those of the file.
    PlaySettings load() const;
    void save(const PlaySettings &settings);
    // The last save did not reach the file: the choices will not be there next time.
    bool couldNotKeep() const { return m_couldNotKeep; }
    // The user cannot change this key (one of SettingKeys).
    bool isLocked(const QString &key) const { return m_locked.contains(key); }
    const QStringList &locked() const { return m_locked; }

    // The file's format: an INI file with one [General] section, as QSettings writes it. Only the
    // keys of PlaySettings are read; they are all written except those in `leftOut`.
    static PlaySettings parse(QByteArrayView bytes, PlaySettings defaults = {});
    static QByteArray serialize(const PlaySettings &settings, const QStringList &leftOut = {});

    // Each key and value of the [General] section, in the file's order, trimmed and unquoted; lines
    // starting with ";" or "#" are comments.
    using ValueVisitor = std::function<void(QByteArrayView key, QByteArrayView value)>;
    static void forEachValue(QByteArrayView bytes, const ValueVisitor &visit);
    // Sets the key's value in `settings`: false when the key is one of PlaySettings but the value is
    // none it can have (the setting is left as it was); true for a value taken or another key.
    static bool readValue(PlaySettings &settings, QByteArrayView key, QByteArrayView value);

private:
    PlaySettings withLocks(PlaySettings settings) const;

    QString m_filePath;
    PlaySettings m_defaults;
    QStringList m_locked;
    std::optional<PlaySettings> m_saved;
    bool m_couldNotKeep = false;
    ProblemReport m_problems;
};
