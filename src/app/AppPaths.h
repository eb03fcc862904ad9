#pragma once

#include <QString>

// The one place that knows where the program's folders are.
// Pictures live in Beeld, sound effects and tunes in Geluid, the score list and help text in Data,
// all beside the program.
class AppPaths
{
public:
    explicit AppPaths(QString programDir);

    // The folders beside the running executable.
    static AppPaths forRunningProgram();

    QString programDir() const { return m_programDir; }
    QString picture(const QString &fileName) const;
    QString sound(const QString &fileName) const;
    QString data(const QString &fileName) const;
    QString scoreFile() const;
    QString helpFile() const;

    // Tunes are looked for in Geluid beside the program first, then in Geluid under the
    // working directory; the first path that exists is returned (the first one when neither does).
    QString tune(const QString &fileName) const;

private:
    QString inFolder(const char *folder, const QString &fileName) const;

    QString m_programDir;
};
