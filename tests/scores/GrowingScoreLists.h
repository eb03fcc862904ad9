#pragma once

#include "scores/ScoreEntry.h"

#include <QString>

#include <cstddef>

// The list a writer saves at a given counter: different for every counter and the same each time
// it is made, so a reader can tell exactly which lists may be in the file. Lists grow from one
// record with a short name to ten records with names of a few hundred characters, then start
// small again; files of every size get written.
inline TopTien growingScoreList(qint64 counter)
{
    TopTien list;
    const qint64 filled = 1 + counter % 10;
    const qsizetype padding = qsizetype(counter % 397);
    for (qint64 i = 0; i < filled; ++i) {
        ScoreEntry &entry = list[std::size_t(i)];
        entry.naam = QStringLiteral("Kind%1 ").arg(counter)
                     + QString(padding, QChar(u'a' + char16_t(i)));
        entry.score = counter + filled - i;
        entry.bord = 1 + i % 2;
    }
    return list;
}
