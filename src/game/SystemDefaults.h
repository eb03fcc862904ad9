#pragma once

#include "game/PlaySettings.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// A school's settings for every user of the machine: smoeltjes/smoeltjes.conf in a folder of
// $XDG_CONFIG_DIRS, written by the administrator with the keys of the user's own file, plus
// "fotomap" (the class's photo folder) and "vergrendeld" (keys the user cannot change).
// Only ever read.
class SystemDefaults
{
public:
    static constexpr qint64 sizeLimit = PlaySettingsStore::sizeLimit;
    static inline const QString photoFolderKey = QStringLiteral("fotomap");
    static inline const QString lockedKey = QStringLiteral("vergrendeld");

    // The folders of $XDG_CONFIG_DIRS in their order; /etc/xdg when it names none.
    static QStringList configFolders();
    // The file in the first of those folders that has one; empty when none has.
    static QString findFile(const QStringList &folders = configFolders());
    // This machine's: what is wrong with its file is said on standard error in one line.
    static SystemDefaults forThisMachine();
    // An empty path (no file found) gives the game's own defaults. So does a file that cannot be
    // read, is too large or is no text, with a problem() that says so; a value that cannot be
    // used leaves its key at the game's default and says so too.
    static SystemDefaults read(const QString &path, const QString &home);
    static SystemDefaults parse(QByteArrayView bytes, const QString &home);

    // The defaults of the user's settings.
    const PlaySettings &settings() const { return m_settings; }
    // Keys of SettingKeys the user cannot change.
    const QStringList &locked() const { return m_locked; }
    bool isLocked(const QString &key) const { return m_locked.contains(key); }
    // The photo folder for every user, `~` and `$HOME` expanded; empty when none is set.
    const QString &photoFolder() const { return m_photoFolder; }
    // What is wrong with the file, for a line on standard error; empty when nothing is.
    const QString &problem() const { return m_problem; }

private:
    PlaySettings m_settings;
    QStringList m_locked;
    QString m_photoFolder;
    QString m_problem;
};
