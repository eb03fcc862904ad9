#pragma once

#include <QString>

// What the whole run shares: the player's name and the kind of board in use.
struct GameSession
{
    QString spelerNaam;  // set once at the start; "vriendje" when nothing was typed
    int bordNummer = 0;  // 1 for the four-face board, 2 for the six-face board
};
