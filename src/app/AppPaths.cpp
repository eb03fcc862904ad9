/*
 * Builds every path from the one program folder given at construction. Pictures, sounds and data
 * each sit in a fixed subfolder of it. The score list and help text have fixed names inside the
 * data folder. Only tunes may come from elsewhere.
 */
#include "app/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

AppPaths::AppPaths(QString programDir)
    : m_programDir(std::move(programDir))
{
}

AppPaths AppPaths::forRunningProgram()
{
    return AppPaths(QCoreApplication::applicationDirPath());
}

QString AppPaths::inFolder(const char *folder, const QString &fileName) const
{
    // QDir::filePath joins onto m_programDir, so a program folder of /opt/s and "x.gif" gives
    // /opt/s/Beeld/x.gif for picture().
    return QDir(m_programDir).filePath(QLatin1String(folder) + QLatin1Char('/') + fileName);
}

QString AppPaths::picture(const QString &fileName) const { return inFolder("Beeld", fileName); }
QString AppPaths::sound(const QString &fileName) const { return inFolder("Geluid", fileName); }
QString AppPaths::data(const QString &fileName) const { return inFolder("Data", fileName); }
QString AppPaths::scoreFile() const { return data(QStringLiteral("scores1.dat")); }
QString AppPaths::helpFile() const { return data(QStringLiteral("Help.txt")); }

QString AppPaths::tune(const QString &fileName) const
{
    const QString besideProgram = sound(fileName);
    if (QFileInfo::exists(besideProgram))
        return besideProgram;
    // The working directory's copy is used only when it exists. Otherwise the path beside the
    // program comes back even though it is missing, never an empty string.
    const QString inWorkingDir = QDir::current().filePath(QStringLiteral("Geluid/") + fileName);
    return QFileInfo::exists(inWorkingDir) ? inWorkingDir : besideProgram;
}
