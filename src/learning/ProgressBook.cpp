/*
 * Stores progress per player and name pair in a map; answer creates a fresh row when none exists,
 * while insert never replaces an existing row.
 */
#include "learning/ProgressBook.h"

NameProgress ProgressBook::of(const QString &player, const QString &name) const
{
    const auto it = m_rows.find({player, name});
    return it == m_rows.end() ? NameProgress{} : it->second;
}

void ProgressBook::answer(const QString &player, const QString &name, bool right, const QDateTime &when)
{
    m_rows[{player, name}].answer(right, when);
}

bool ProgressBook::insert(const QString &player, const QString &name, const NameProgress &progress)
{
    return m_rows.emplace(Key{player, name}, progress).second;
}
