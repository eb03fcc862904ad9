#include "scores/ScoreStore.h"

#include "scores/Placement.h"
#include "scores/ScoreFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

ScoreStore::ScoreStore(QString path, QObject *parent)
    : QObject(parent)
    , m_path(std::move(path))
{
}

QString ScoreStore::path() const
{
    return m_path;
}

void ScoreStore::load(TopTien &list)
{
    if (m_unsaved) {
        list = *m_unsaved;
    } else {
        QFile file(m_path);
        if (file.open(QIODevice::ReadOnly))
            ScoreFile::parseInto(file.readAll(), list);
        else
            list = TopTien{};
    }
    m_loaded = true;
    m_lastLines = ScoreFile::displayLines(list);
    emit linesChanged(m_lastLines);
}

bool ScoreStore::save(const TopTien &list)
{
    bool saved = false;
    QString reason;
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder)) {
        reason = QStringLiteral("de map %1 kan niet worden gemaakt").arg(QDir::toNativeSeparators(folder));
    } else {
        // Written beside the file and renamed over it: a crash leaves the old or the new list whole.
        QSaveFile file(m_path);
        const QByteArray bytes = ScoreFile::serialize(list);
        // Flushed by hand: on a full disk Qt 6.4's commit() overlooks the failed flush and puts an
        // empty file in the list's place. Without a commit the half-written copy is thrown away.
        saved = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush()
                && file.commit();
        if (!saved)
            reason = file.errorString();
    }

    // Said once until a save works again: a game on a full disk would say it every turn.
    const QString kind = QStringLiteral("save");
    if (saved) {
        m_unsaved.reset();
        m_problems.over(kind);
        return true;
    }
    // Kept as the file would give it back, so the names show the same whether the save worked.
    TopTien asFiled;
    ScoreFile::parseInto(ScoreFile::serialize(list), asFiled);
    m_unsaved = asFiled;
    m_problems.once(kind, QStringLiteral("kan de scores niet bewaren in %1: %2")
                              .arg(QDir::toNativeSeparators(m_path), reason));
    return false;
}

TopTien ScoreStore::offer(const ScoreEntry &entry)
{
    TopTien list;
    load(list);
    placeScore(list, entry);
    save(list);
    load(list);
    return list;
}

bool ScoreStore::retryUnsaved()
{
    if (!m_unsaved)
        return true;
    const TopTien list = *m_unsaved;
    return save(list);
}

bool ScoreStore::hasLoaded() const
{
    return m_loaded;
}

QStringList ScoreStore::lastLines() const
{
    return m_lastLines;
}
