#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

// One line of the top-10 list.
struct ScoreEntry {
    QString naam;      // player's name; empty in a never-filled slot
    qint64 score = 0;  // points, whole, >= 0
    qint64 bord = 0;   // 1 = four-face board, 2 = six-face board, 0 = empty slot
    bool operator==(const ScoreEntry &) const = default;
};

using TopTien = std::array<ScoreEntry, 10>; // index 0 is slot 1 (highest points first)
