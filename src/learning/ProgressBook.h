#pragma once

#include "learning/NameProgress.h"

#include <QString>

#include <map>
#include <utility>

// The progress of every player on every name, in the order of player and name.
class ProgressBook
{
public:
    using Key = std::pair<QString, QString>;  // player, name
    using Rows = std::map<Key, NameProgress>;

    // The progress of `player` on `name`; a fresh one when it was never asked.
    NameProgress of(const QString &player, const QString &name) const;
    void answer(const QString &player, const QString &name, bool right, const QDateTime &when);
    // Adds a row as read; false when the player and name have one already.
    bool insert(const QString &player, const QString &name, const NameProgress &progress);

    const Rows &rows() const { return m_rows; }
    bool isEmpty() const { return m_rows.empty(); }

    friend bool operator==(const ProgressBook &, const ProgressBook &) = default;

private:
    Rows m_rows;
};
