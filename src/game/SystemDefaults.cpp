/*
 * Finds and reads a defaults file set by the system: the first smoeltjes/smoeltjes.conf present in
 * the XDG config folders. read checks the path and its size before parse, which accepts only UTF-8
 * text without NUL bytes and walks its values with PlaySettingsStore's reader. Besides the play
 * settings it takes a photo folder and a comma-separated list of keys to lock. Problems are
 * gathered into one message that forThisMachine reports; a refused file leaves the plain defaults.
 */
#include "game/SystemDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringConverter>

#include <cerrno>
#include <sys/stat.h>

namespace {

const QString fileInFolder = QStringLiteral("smoeltjes/smoeltjes.conf");

// "~" at the start and "$HOME" or "${HOME}" anywhere stand for the user's home folder.
QString expandHome(QString path, const QString &home)
{
    // Only a leading "~" alone or followed by "/" is replaced; with home /home/a, "~/foto" becomes
    // /home/a/foto and "~x" is left as it is.
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
        path.replace(0, 1, home);
    path.replace(QLatin1String("${HOME}"), home);
    path.replace(QLatin1String("$HOME"), home);
    return path;
}

bool isText(QByteArrayView bytes)
{
    // A NUL byte marks the bytes as not text even though it is valid UTF-8.
    if (bytes.contains('\0'))
        return false;
    // The decoded string is thrown away; only the decoder's error state counts.
    auto decode = QStringDecoder(QStringDecoder::Utf8);
    (void)decode(bytes).operator QString();
    return !decode.hasError();
}

} // namespace

QStringList SystemDefaults::configFolders()
{
    QStringList folders;
    // Relative entries are to be ignored, as the XDG rules say.
    for (const QString &folder : qEnvironmentVariable("XDG_CONFIG_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(folder))
            folders.append(folder);
    // An unset variable, or one holding only relative folders, falls back to /etc/xdg.
    if (folders.isEmpty())
        folders.append(QStringLiteral("/etc/xdg"));
    return folders;
}

QString SystemDefaults::findFile(const QStringList &folders)
{
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(fileInFolder);
        // A file behind a folder the user may not enter is there all the same: it cannot be read.
        struct stat info {};
        // Any stat failure other than not-found, such as a refused permission, still picks this
        // path, so read reports it as unreadable instead of the search going on.
        if (::stat(QFile::encodeName(path).constData(), &info) == 0 || (errno != ENOENT && errno != ENOTDIR))
            return path;
    }
    return {};
}

SystemDefaults SystemDefaults::forThisMachine()
{
    const QString path = findFile();
    SystemDefaults defaults = read(path, QDir::homePath());
    // The problem names the file with the platform's separators and is reported under the key
    // "system".
    if (!defaults.problem().isEmpty())
        ProblemReport().once(QStringLiteral("system"), QStringLiteral("instellingen van de beheerder in %1: %2")
                                                           .arg(QDir::toNativeSeparators(path), defaults.problem()));
    return defaults;
}

SystemDefaults SystemDefaults::read(const QString &path, const QString &home)
{
    SystemDefaults none;
    // No file found: plain defaults with no problem.
    if (path.isEmpty())
        return none;
    const QFileInfo info(path);
    // Each refusal returns the untouched defaults with only the reason set, so a refused file
    // changes no setting.
    const auto notUsed = [&none](const QString &why) {
        none.m_problem = why + QStringLiteral("; de gewone instellingen gelden");
        return none;
    };
    if (!info.exists())
        return notUsed(QStringLiteral("niet te lezen"));
    // Not a file (a folder, a pipe that would wait for a writer): unread.
    if (!info.isFile())
        return notUsed(QStringLiteral("geen gewoon bestand"));
    // Checked again by reading one byte past the limit, since the file can grow between this check
    // and the read.
    if (info.size() > sizeLimit)
        return notUsed(QStringLiteral("groter dan %1 kB").arg(sizeLimit / 1024));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return notUsed(QStringLiteral("niet te lezen (%1)").arg(file.errorString()));
    const QByteArray bytes = file.read(sizeLimit + 1);
    if (bytes.size() > sizeLimit)
        return notUsed(QStringLiteral("groter dan %1 kB").arg(sizeLimit / 1024));
    return parse(bytes, home);
}

SystemDefaults SystemDefaults::parse(QByteArrayView bytes, const QString &home)
{
    SystemDefaults defaults;
    // Bytes that are not text refuse the whole file, not just the bad lines.
    if (!isText(bytes)) {
        defaults.m_problem = QStringLiteral("beschadigd (geen tekst); de gewone instellingen gelden");
        return defaults;
    }
    QStringList problems;
    QStringList locked;
    PlaySettingsStore::forEachValue(bytes, [&](QByteArrayView keyBytes, QByteArrayView valueBytes) {
        const QString key = QString::fromUtf8(keyBytes);
        const QString value = QString::fromUtf8(valueBytes);
        if (key == photoFolderKey) {
            const QString folder = expandHome(value, home);
            // An empty value clears the folder; a relative one is refused, leaving whatever an
            // earlier line set.
            if (folder.isEmpty() || QDir::isAbsolutePath(folder))
                defaults.m_photoFolder = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
            else
                problems.append(QStringLiteral("%1=%2 is geen volledig pad").arg(key, value));
        } else if (key == lockedKey) {
            // A later lock line replaces an earlier one instead of adding to it.
            locked = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
        } else if (!SettingKeys::all.contains(key)) {
            problems.append(QStringLiteral("onbekende sleutel %1").arg(key));
        } else if (!PlaySettingsStore::readValue(defaults.m_settings, keyBytes, valueBytes)) {
            problems.append(QStringLiteral("%1=%2 is geen geldige waarde").arg(key, value));
        }
    });
    // Locks are checked once all values are read: each is trimmed and kept once, so "tempo, tempo"
    // locks tempo a single time.
    for (QString key : locked) {
        key = key.trimmed();
        // The photo folder key may be locked too, although it is not one of PlaySettings' keys.
        if (SettingKeys::all.contains(key) || key == photoFolderKey) {
            if (!defaults.m_locked.contains(key))
                defaults.m_locked.append(key);
        } else {
            problems.append(QStringLiteral("onbekende sleutel %1 in %2").arg(key, lockedKey));
        }
    }
    // Empty when every line was taken; otherwise the problems joined by "; ".
    defaults.m_problem = problems.join(QStringLiteral("; "));
    return defaults;
}
