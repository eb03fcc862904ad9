/*
 * Derives the grown-ups' view of one player from the progress book: a level per name, the names to
 * list, how many of them are known, and the list of players.
 */
#include "learning/ProgressSummary.h"

#include <set>

namespace ProgressSummary {

Level levelOf(const NameProgress &progress)
{
    // A name never asked is NotAsked whatever its box holds.
    if (progress.asked == 0)
        return Level::NotAsked;
    if (progress.box >= 4)
        return Level::Known;
    return progress.box >= 2 ? Level::Nearly : Level::ToPractise;
}

bool isKnown(const NameProgress &progress)
{
    // With knownFromBox at 3, a name in box 3 counts here while levelOf still gives it Nearly.
    return progress.asked > 0 && progress.box >= knownFromBox;
}

QStringList namesOf(const ProgressBook &book, const QString &player, const QStringList &photoNames)
{
    QStringList names = photoNames;
    names.removeDuplicates();
    for (const auto &[key, progress] : book.rows())
        if (key.first == player && !names.contains(key.second))
            names.append(key.second);
    return names;
}

int knownCount(const ProgressBook &book, const QString &player, const QStringList &names)
{
    int known = 0;
    for (const QString &name : names)
        known += isKnown(book.of(player, name)) ? 1 : 0;
    return known;
}

QString knownLine(const ProgressBook &book, const QString &player, const QStringList &names)
{
    return QStringLiteral("%1 kent %2 van de %3 namen").arg(player).arg(knownCount(book, player, names)).arg(names.size());
}

QStringList players(const ProgressBook &book, const QStringList &recent)
{
    QStringList all = recent;
    all.removeDuplicates();
    std::set<QString> inBook;
    // The set drops repeated players and orders those found in the book by QString comparison
    // before they are appended.
    for (const auto &[key, progress] : book.rows())
        inBook.insert(key.first);
    for (const QString &name : inBook)
        if (!all.contains(name))
            all.append(name);
    return all;
}

} // namespace ProgressSummary
