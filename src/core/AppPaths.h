#pragma once

#include <QString>

// The one place that knows where the program's folders are.
// Pictures live in Beeld, sound effects and tunes in Geluid, the score list and help text in Data,
// all beside the program, and so does the audio module.
class AppPaths
{
public:
    // userDataDir: where the score list goes when the program's own Data folder cannot be
    // written or the program is an installed one; by default the user's data folder for this
    // program. installed: the program runs from the folder the install rules put it in, whose
    // files belong to the system even for a user (root) who could write them.
    explicit AppPaths(QString programDir, QString userDataDir = {}, bool installed = false);

    // The folders beside the running executable.
    static AppPaths forRunningProgram();

    QString picture(const QString &fileName) const;
    QString sound(const QString &fileName) const;
    QString data(const QString &fileName) const;
    // The score list lives beside the program while that Data folder can be written and the
    // program is not an installed one (a portable copy or the build); otherwise in the user's data
    // folder, started from the shipped list the first time (the shipped list itself when no copy
    // can be made there: it is read, and saves fail).
    // Reader and writer both use what this returns.
    QString prepareScoreFile() const;
    QString shippedScoreFile() const;
    static QString chooseScoreFile(const QString &shipped, const QString &userDataDir, bool programDataWritable);
    QString helpFile() const;
    // The progress of every player on every name, in the folder of the score list (never copied
    // or made by asking).
    QString progressFile() const;
    // Who played here before, beside the progress file.
    QString playersFile() const;
    // The player's kept choices: the user's settings of "smoeltjes" for the running program; for
    // any other program folder (so tests never touch the user's own) a file beside the score list:
    // in Data while it can be written, else in the user's data folder.
    QString settingsFile() const;
    // The user's own settings file, where the running program keeps the choices.
    static QString usersSettingsFile();
    // The audio module, beside the program (built and installed there).
    QString audioModule() const;

    // Tunes are looked for in Geluid beside the program first, then in Geluid under the
    // working directory; the first path that exists is returned (the first one when neither does).
    QString tune(const QString &fileName) const;

private:
    QString inFolder(const char *folder, const QString &fileName) const;

    bool programDataWritable() const;
    QString userDataDir() const;

    QString m_programDir;
    QString m_userDataDir;
    bool m_installed;
    bool m_usersSettings = false;
};
