/*
 * Inserts before the first entry with fewer points, shifting later entries down; scores 90, 80, 80
 * and a new 80 land in slot 4.
 */
#include "scores/Placement.h"

#include <algorithm>

int placeScore(TopTien &list, const ScoreEntry &entry)
{
    if (entry.score <= list.back().score)
        return 0;
    const auto at = std::find_if(list.begin(), list.end(),
                                 [&](const ScoreEntry &e) { return e.score < entry.score; });
    std::move_backward(at, list.end() - 1, list.end());
    *at = entry;
    return int(at - list.begin()) + 1;
}
