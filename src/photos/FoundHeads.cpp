/*
 * Caches the head found in each photo by path and file size, behind one mutex so the decoding
 * threads can share the instance from shared().
 */
#include "photos/FoundHeads.h"

FoundHeads &FoundHeads::shared()
{
    static FoundHeads heads;
    return heads;
}

std::optional<FoundHeads::Head> FoundHeads::lookUp(const QString &path, qint64 fileSize) const
{
    const std::lock_guard lock(m_mutex);
    const auto look = m_looks.constFind(path);
    if (look == m_looks.constEnd() || look->fileSize != fileSize)
        return std::nullopt;
    return look->head;
}

void FoundHeads::keep(const QString &path, qint64 fileSize, Head head)
{
    const std::lock_guard lock(m_mutex);
    // When 512 files are held and the path is new, the whole table is emptied; storing again under
    // a known path never clears it.
    if (m_looks.size() >= keptFiles && !m_looks.contains(path))
        m_looks.clear();
    m_looks.insert(path, Look{fileSize, head});
}
