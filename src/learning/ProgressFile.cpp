/*
 * Keeps the progress book in one CSV file: load parses it once and sets a damaged file aside, save
 * replaces it whole, and text returns the bytes only when they parse.
 */
#include "learning/ProgressFile.h"

#include "learning/ProgressCsv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

namespace {

void setAside(const QString &path)
{
    const QString aside = path + QStringLiteral(".kapot");
    // QFile::rename does not overwrite an existing file, so an earlier .kapot is removed first and
    // only the latest damaged file is kept.
    QFile::remove(aside);
    QFile::rename(path, aside);
}

} // namespace

ProgressBook ProgressFile::load() const
{
    QFile file(m_path);
    if (!QFileInfo(m_path).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    // One byte over the limit is enough to know the file is too large.
    const QByteArray bytes = file.read(ProgressCsv::sizeLimit + 1);
    // Closed before parsing, so the file is no longer held open when setAside renames it.
    file.close();
    std::optional<ProgressBook> book = ProgressCsv::read(bytes);
    if (!book) {
        setAside(m_path);
        return {};
    }
    return std::move(*book);
}

bool ProgressFile::save(const ProgressBook &book) const
{
    const QByteArray bytes = ProgressCsv::write(book);
    QSaveFile file(m_path);
    return QDir().mkpath(QFileInfo(m_path).absolutePath()) && file.open(QIODevice::WriteOnly)
        && file.write(bytes) == bytes.size() && file.commit();
}

QByteArray ProgressFile::text() const
{
    QFile file(m_path);
    if (QFileInfo(m_path).isFile() && file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.read(ProgressCsv::sizeLimit + 1);
        // Unlike load, a file that does not parse is left where it is.
        if (ProgressCsv::read(bytes))
            return bytes;
    }
    return QByteArray(ProgressCsv::header) + '\n';
}
