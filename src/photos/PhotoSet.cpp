/*
 * Builds the game's photo set from one folder. It lists the folder's files, picks one recording
 * per base name, keeps the pictures and sorts them by name. It then takes each file in turn,
 * passing over those it cannot read, those with no name, a second photo of a person already taken,
 * those beyond maximumUsed and those the optional check refuses. Each file passed over is kept
 * with its reason for countLine and skippedLines.
 */
#include "photos/PhotoSet.h"

#include "photos/FileNames.h"
#include "photos/PhotoName.h"
#include "photos/PhotoRecording.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

#include <algorithm>

#include <dirent.h>
#include <sys/stat.h>

namespace {

// Beyond this many files a folder is not read further: no family or class has that many photos.
constexpr std::size_t listedLimit = 10'000;

// A name whose only dot is its first character, such as ".jpg", has no extension; the rest is
// lowered so "IMG.JPG" gives "jpg".
QString extensionOf(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? fileName.mid(dot + 1).toLower() : QString();
}

// The picture formats the game reads.
bool isPhotoFile(const QString &fileName)
{
    static const QStringList extensions = {
        QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("jpe"), QStringLiteral("png"),
        QStringLiteral("gif"), QStringLiteral("webp"), QStringLiteral("bmp"), QStringLiteral("heic"),
        QStringLiteral("heif"), QStringLiteral("hif")};
    return extensions.contains(extensionOf(fileName));
}

// Pictures a parent may well put in the folder that the game does not read: named in the list
// of what was passed over, where a text file or a video is not.
bool isOtherPicture(const QString &fileName)
{
    static const QStringList extensions = {
        QStringLiteral("tif"), QStringLiteral("tiff"), QStringLiteral("avif"), QStringLiteral("jxl"),
        QStringLiteral("svg"), QStringLiteral("dng"), QStringLiteral("raw"), QStringLiteral("cr2"),
        QStringLiteral("cr3"), QStringLiteral("nef"), QStringLiteral("arw"), QStringLiteral("orf"),
        QStringLiteral("rw2"), QStringLiteral("raf"), QStringLiteral("psd"), QStringLiteral("ico"),
        QStringLiteral("jp2"), QStringLiteral("xcf")};
    return extensions.contains(extensionOf(fileName));
}

// Name order: by name without extension, case and accents ignored first. Each file's sort key
// is made once: a large folder makes many comparisons.
void sortByName(QStringList &files)
{
    // A fixed language, so the same folder gives the same photos on every computer.
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::Dutch, QLocale::Netherlands)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        // Numeric mode puts "Emma 2" before "Emma 10".
        c.setNumericMode(true);
        return c;
    }();
    struct Keyed
    {
        QString base;
        QString file;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(std::size_t(files.size()));
    for (const QString &file : files)
        keyed.push_back({QFileInfo(FileNames::shown(file)).completeBaseName(), file});
    std::sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        // Names the collator calls equal, such as "emma" and "Emma", fall back to their exact text
        // and then the file, so the order never depends on how the folder lists them.
        const int byName = collator.compare(a.base, b.base);
        if (byName != 0)
            return byName < 0;
        if (a.base != b.base)
            return a.base < b.base;
        return a.file < b.file;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        files[qsizetype(i)] = keyed[i].file;
}

// The names of the folder's files (and of links to files), hidden ones and sub-folders left out.
QStringList listFiles(const QString &folder)
{
    QStringList names;
    DIR *dir = ::opendir(FileNames::toBytes(folder).constData());
    if (!dir)
        return names;
    while (const dirent *entry = ::readdir(dir)) {
        // This also skips "." and "..".
        if (entry->d_name[0] == '.')
            continue;
        bool isFolder = entry->d_type == DT_DIR;
        // fstatat follows a link, so a link to a folder is left out, while a link whose target
        // cannot be read is listed as a file.
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat target {};
            isFolder = ::fstatat(::dirfd(dir), entry->d_name, &target, 0) == 0 && S_ISDIR(target.st_mode);
        }
        if (!isFolder)
            names << FileNames::fromBytes(QByteArrayView(entry->d_name));
        // Only listed names count toward the limit.
        if (std::size_t(names.size()) >= listedLimit)
            break;
    }
    ::closedir(dir);
    return names;
}

// A file name as the list of passed-over files shows it: one line, whatever bytes it holds.
QString listed(const QString &file)
{
    QString text = FileNames::shown(file);
    // Each control character, a line break included, is swapped one for one, so the name stays on
    // one line.
    for (QChar &c : text)
        if (c.category() == QChar::Other_Control)
            c = QChar(QChar::ReplacementCharacter);
    return text;
}

} // namespace

QString PhotoSet::defaultFolder()
{
    // When the platform names no pictures folder, a Pictures folder in home stands in.
    QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (pictures.isEmpty())
        pictures = QDir::home().filePath(QStringLiteral("Pictures"));
    return QDir(pictures).filePath(QStringLiteral("Smoeltjes"));
}

PhotoSet PhotoSet::scan(const QString &folder, const Check &check)
{
    PhotoSet set;
    set.m_folder = folder;
    struct stat info {};
    // An empty path counts as no folder; stat follows links, so a link to a folder counts as one.
    set.m_folderExists = !folder.isEmpty() && ::stat(FileNames::toBytes(folder).constData(), &info) == 0
        && S_ISDIR(info.st_mode);
    if (!set.m_folderExists)
        return set;

    QStringList files = listFiles(folder);
    QHash<QString, QString> recordingOf;  // PhotoRecording::key: the file chosen
    const QStringList recordingKinds = PhotoRecording::extensions();
    // A recording's place in extensions(): with "Emma.wav" and "Emma.mp3" both present, wav at 0
    // beats mp3 at 2.
    const auto rank = [&](const QString &file) { return recordingKinds.indexOf(file.section(QLatin1Char('.'), -1).toLower()); };
    for (const QString &file : files) {
        if (!PhotoRecording::isRecordingFile(file))
            continue;
        QString &chosen = recordingOf[PhotoRecording::key(file)];
        // Equal ranks, as "Emma.ogg" and "emma.ogg" under one key, go to the smaller name,
        // whatever the listing order.
        if (chosen.isEmpty() || rank(file) < rank(chosen) || (rank(file) == rank(chosen) && file < chosen))
            chosen = file;
    }
    // Other pictures stay so that they are reported as passed over; every other file drops out
    // without mention.
    files.erase(std::remove_if(files.begin(), files.end(),
                               [](const QString &f) { return !isPhotoFile(f) && !isOtherPicture(f); }),
                files.end());
    // Sorting first means that of two photos of one person, the first by name is used.
    sortByName(files);

    QHash<QString, QString> fileOfPerson;  // case-folded name: the file whose photo is used
    for (const QString &file : files) {
        const QString shownFile = FileNames::shown(file);
        const auto skip = [&](Reason reason, const QString &sameAs = {}) {
            set.m_skipped.push_back({listed(file), reason, sameAs});
        };
        // The order of these tests sets each file's reason: a second photo of a person is reported
        // as SameName even beyond the limit.
        if (!isPhotoFile(file)) {
            skip(Reason::Unreadable);
            continue;
        }
        const QString name = PhotoName::fromFileName(shownFile);
        if (name.isEmpty()) {
            skip(Reason::NoName);
            continue;
        }
        const QString person = PhotoName::personKey(name);
        if (const auto taken = fileOfPerson.constFind(person); taken != fileOfPerson.constEnd()) {
            skip(Reason::SameName, *taken);
            continue;
        }
        // Only files that pass every test count, so once maximumUsed is reached each later new
        // name is BeyondLimit and is never checked.
        if (set.count() == maximumUsed) {
            skip(Reason::BeyondLimit);
            continue;
        }
        const QString path = folder + QLatin1Char('/') + file;
        if (check) {
            // The check runs only for files that passed the tests above.
            if (const std::optional<Reason> problem = check(path)) {
                skip(*problem);
                continue;
            }
        }
        // A person is taken only when their photo passes, so a damaged first photo leaves the name
        // to a later file; the listed name is what a later SameName line shows.
        fileOfPerson.insert(person, listed(file));
        // Matched by key, "Emma.jpg" finds "emma.WAV".
        const QString recording = recordingOf.value(PhotoRecording::key(file));
        set.m_photos.push_back({path, name, PhotoName::spokenFromFileName(shownFile),
                                recording.isEmpty() ? QString() : folder + QLatin1Char('/') + recording});
    }
    return set;
}

QString PhotoSet::folderLabel() const
{
    const QStringList parts = QDir::cleanPath(FileNames::shown(m_folder)).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The last two parts of the cleaned path: "/data/Pictures/Smoeltjes" shows as
    // "Pictures/Smoeltjes", and "/" gives an empty label.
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

    // Files passed over are counted in each of the three cases.
    const std::size_t passedOver = m_skipped.size();
    if (passedOver == 1)
        line += QStringLiteral(" 1 bestand overgeslagen.");
    else if (passedOver > 1)
        line += QStringLiteral(" %1 bestanden overgeslagen.").arg(passedOver);
    return line;
}

QString PhotoSet::reasonText(const Skipped &skipped)
{
    switch (skipped.reason) {
    case Reason::Unreadable: return QStringLiteral("dit soort bestand kan Smoeltjes niet lezen");
    case Reason::Damaged: return QStringLiteral("beschadigd of niet helemaal");
    case Reason::Empty: return QStringLiteral("leeg bestand");
    case Reason::NoAccess: return QStringLiteral("geen toegang");
    case Reason::TooLarge: return QStringLiteral("te groot");
    // sameAs is the file that took the person, as scan kept it.
    case Reason::SameName: return QStringLiteral("dezelfde naam als ") + skipped.sameAs;
    case Reason::NoName: return QStringLiteral("geen naam om te tonen");
    case Reason::BeyondLimit: return QStringLiteral("meer dan %1 foto's").arg(maximumUsed);
    }
    return {};
}

QStringList PhotoSet::skippedLines() const
{
    QStringList lines;
    // In the order scan met the files, which is name order.
    for (const Skipped &skipped : m_skipped)
        lines << skipped.fileName + QStringLiteral(": ") + reasonText(skipped);
    return lines;
}
