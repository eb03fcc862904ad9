#include "photos/PhotoSet.h"

#include "photos/PhotoName.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace {

// Whether a file name has the extension of a photo format the game reads.
bool hasPhotoExtension(const QString &fileName)
{
    static const QStringList extensions = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                           QStringLiteral("gif"), QStringLiteral("webp"), QStringLiteral("bmp")};
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > 0 && extensions.contains(fileName.mid(dot + 1), Qt::CaseInsensitive);
}

// Name order: by name without extension, case and accents ignored first.
bool comesBefore(const QString &fileA, const QString &fileB)
{
    // A fixed language, so the same folder gives the same photos on every computer.
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::Dutch, QLocale::Netherlands)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(true);
        return c;
    }();
    const QString baseA = QFileInfo(fileA).completeBaseName();
    const QString baseB = QFileInfo(fileB).completeBaseName();
    const int byName = collator.compare(baseA, baseB);
    if (byName != 0)
        return byName < 0;
    if (baseA != baseB)
        return baseA < baseB;
    return fileA < fileB;
}

} // namespace

QString PhotoSet::defaultFolder()
{
    QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (pictures.isEmpty())
        pictures = QDir::home().filePath(QStringLiteral("Pictures"));
    return QDir(pictures).filePath(QStringLiteral("Smoeltjes"));
}

PhotoSet PhotoSet::scan(const QString &folder, const UsableCheck &usable)
{
    PhotoSet set;
    set.m_folder = folder;
    const QDir dir(folder);
    set.m_folderExists = !folder.isEmpty() && dir.exists();
    if (!set.m_folderExists)
        return set;

    // A file that cannot be opened is left to the check, so it is counted as unreadable.
    QStringList files = dir.entryList(QDir::Files, QDir::Unsorted);
    files.erase(std::remove_if(files.begin(), files.end(), [](const QString &f) { return !hasPhotoExtension(f); }),
                files.end());
    std::sort(files.begin(), files.end(), comesBefore);

    for (const QString &file : files) {
        const QString name = PhotoName::fromFileName(file);
        if (name.isEmpty())
            continue;
        const bool taken = std::any_of(set.m_photos.begin(), set.m_photos.end(),
                                       [&](const Photo &p) { return PhotoName::samePerson(p.name, name); });
        if (taken) {
            ++set.m_sameName;
            continue;
        }
        if (set.count() == maximumUsed) {
            ++set.m_beyondLimit;
            continue;
        }
        const QString path = dir.filePath(file);
        if (usable && !usable(path)) {
            ++set.m_unreadable;
            continue;
        }
        set.m_photos.push_back({path, name});
    }
    return set;
}

QString PhotoSet::folderLabel() const
{
    const QStringList parts = QDir::cleanPath(m_folder).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parts.mid(std::max<qsizetype>(0, parts.size() - 2)).join(QLatin1Char('/'));
}

namespace {

QString photoCount(int n)
{
    return n == 1 ? QStringLiteral("1 foto") : QStringLiteral("%1 foto's").arg(n);
}

} // namespace

QString PhotoSet::countLine() const
{
    const QString label = folderLabel();
    QString line;
    if (enoughToPlay())
        line = photoCount(count()) + QStringLiteral(" gevonden.");
    else if (count() == 0)
        line = QStringLiteral("Zet minstens %1 foto's in %2.").arg(minimumForPlay).arg(label);
    else
        line = photoCount(count()) + QStringLiteral(" gevonden. Zet er minstens %1 in %2.").arg(minimumForPlay).arg(label);

    QStringList leftOut;
    if (m_sameName > 0)
        leftOut << QStringLiteral("%1 met dezelfde naam").arg(m_sameName);
    if (m_unreadable > 0)
        leftOut << QStringLiteral("%1 onleesbaar").arg(m_unreadable);
    if (m_beyondLimit > 0)
        leftOut << QStringLiteral("%1 boven de %2").arg(m_beyondLimit).arg(maximumUsed);
    if (!leftOut.isEmpty())
        line += QStringLiteral(" Overgeslagen: ") + leftOut.join(QStringLiteral(", ")) + QLatin1Char('.');
    return line;
}
