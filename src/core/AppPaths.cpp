/*
 * Builds every path the game reads or writes from the program's folder, and decides for each file
 * whether it lives beside the program or in the user's data folder. programDataWritable() is the
 * test behind that choice for the score list, settings and progress files. prepareScoreFile() also
 * makes the user's copy of the shipped score list when one is needed. Only forRunningProgram()
 * uses the user's settings file; an AppPaths built directly keeps its settings beside the score
 * list.
 */
#include "core/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

// Whether programDir is the folder the install rules put the program in.
bool isInstalledProgramDir(const QString &programDir)
{
    // canonicalFilePath() is empty for a path that does not exist, so a missing install folder
    // never matches.
    const QString installed = QFileInfo(QStringLiteral(SMOELTJES_INSTALLED_PROGRAM_DIR)).canonicalFilePath();
    return !installed.isEmpty() && QFileInfo(programDir).canonicalFilePath() == installed;
}

} // namespace

AppPaths::AppPaths(QString programDir, QString userDataDir, bool installed)
    : m_programDir(std::move(programDir))
    , m_userDataDir(std::move(userDataDir))
    , m_installed(installed)
{
}

AppPaths AppPaths::forRunningProgram()
{
    const QString programDir = QCoreApplication::applicationDirPath();
    AppPaths paths(programDir, {}, isInstalledProgramDir(programDir));
    paths.m_usersSettings = true;
    return paths;
}

QString AppPaths::usersSettingsFile()
{
    // This is the file QSettings itself uses for organisation and application "smoeltjes".
    return QSettings(QStringLiteral("smoeltjes"), QStringLiteral("smoeltjes")).fileName();
}

QString AppPaths::settingsFile() const
{
    if (m_usersSettings)
        return usersSettingsFile();
    // Where the score list goes, so a read-only program folder keeps the choices too.
    if (programDataWritable())
        return data(QStringLiteral("smoeltjes.conf"));
    return QDir(userDataDir()).filePath(QStringLiteral("smoeltjes.conf"));
}

QString AppPaths::inFolder(const char *folder, const QString &fileName) const
{
    // For example, inFolder("Beeld", "a.png") gives programDir/Beeld/a.png.
    return QDir(m_programDir).filePath(QLatin1String(folder) + QLatin1Char('/') + fileName);
}

QString AppPaths::picture(const QString &fileName) const { return inFolder("Beeld", fileName); }
QString AppPaths::sound(const QString &fileName) const { return inFolder("Geluid", fileName); }
QString AppPaths::data(const QString &fileName) const { return inFolder("Data", fileName); }
QString AppPaths::shippedScoreFile() const { return data(QStringLiteral("scores1.dat")); }

bool AppPaths::programDataWritable() const
{
    if (m_installed)
        return false;
    const QFileInfo dataDir(QDir(m_programDir).filePath(QStringLiteral("Data")));
    // An existing Data must be a writable folder. Without one, the program folder must be writable
    // so that Data can be made there.
    if (dataDir.exists())
        return dataDir.isDir() && dataDir.isWritable();
    const QFileInfo programDir(m_programDir);
    return programDir.isDir() && programDir.isWritable();
}

QString AppPaths::userDataDir() const
{
    return m_userDataDir.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : m_userDataDir;
}

QString AppPaths::prepareScoreFile() const
{
    return chooseScoreFile(shippedScoreFile(), userDataDir(), programDataWritable());
}

QString AppPaths::chooseScoreFile(const QString &shipped, const QString &userDataDir, bool programDataWritable)
{
    if (programDataWritable)
        return shipped;
    const QString user = QDir(userDataDir).filePath(QStringLiteral("scores1.dat"));
    // The copy is made only once, when the user has no list yet and the shipped one exists. With
    // neither file present, the user path is returned anyway.
    if (!QFileInfo::exists(user) && QFileInfo::exists(shipped)) {
        // Without a copy of its own the player still sees the shipped list: it is read from
        // there, and the first save that fails says so on standard error.
        if (!QDir().mkpath(userDataDir) || !QFile::copy(shipped, user))
            return shipped;
        // This sets the copy to owner read-write and group and others read-only, so the player's
        // saves can write to it.
        QFile::setPermissions(user, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    return user;
}
QString AppPaths::progressFile() const
{
    const QString name = QStringLiteral("voortgang.csv");
    if (programDataWritable())
        return data(name);
    // This is the same folder userDataDir() gives.
    const QString userDir = m_userDataDir.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        : m_userDataDir;
    return QDir(userDir).filePath(name);
}

QString AppPaths::playersFile() const
{
    // It follows progressFile(), so both always share one folder.
    return QFileInfo(progressFile()).dir().filePath(QStringLiteral("spelers.ini"));
}

QString AppPaths::helpFile() const { return data(QStringLiteral("Help.txt")); }

QString AppPaths::audioModule() const
{
    return QDir(m_programDir).filePath(QStringLiteral(SMOELTJES_AUDIO_MODULE_FILE));
}

QString AppPaths::tune(const QString &fileName) const
{
    const QString besideProgram = sound(fileName);
    if (QFileInfo::exists(besideProgram))
        return besideProgram;
    // This path is relative to the current working directory, so it depends on where the game was
    // started.
    const QString inWorkingDir = QDir::current().filePath(QStringLiteral("Geluid/") + fileName);
    return QFileInfo::exists(inWorkingDir) ? inWorkingDir : besideProgram;
}
