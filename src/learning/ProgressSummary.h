#pragma once

#include "learning/ProgressBook.h"

#include <QStringList>

// What the grown-ups' page tells of one player: which names, how well each is known, and how
// many are known (a name is known from box 3 up: answered right at least twice since its last miss).
namespace ProgressSummary {

inline constexpr int knownFromBox = 3;

enum class Level { NotAsked, ToPractise, Nearly, Known };

// Box 4-5 known, 2-3 nearly, 1 to practise; never asked stands apart.
Level levelOf(const NameProgress &progress);
bool isKnown(const NameProgress &progress);
// The player's names: every photo's in its order, then those only the book has, by name.
QStringList namesOf(const ProgressBook &book, const QString &player, const QStringList &photoNames);
int knownCount(const ProgressBook &book, const QString &player, const QStringList &names);
// "Lotte kent 18 van de 25 namen".
QString knownLine(const ProgressBook &book, const QString &player, const QStringList &names);
// The players the book holds, after `recent` (most recent first) in their order.
QStringList players(const ProgressBook &book, const QStringList &recent);

} // namespace ProgressSummary
