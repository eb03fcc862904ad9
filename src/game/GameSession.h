#pragma once

#include <QString>

// What the whole run shares: the player's name and the kind of board in use.
struct GameSession
{
    QString spelerNaam;  // set once at the start; the default name when nothing was typed
    int bordNummer = 0;  // 1 for the four-face board, 2 for the six-face board

    // What the game calls a player who typed no name.
    static QString defaultPlayerName() { return QStringLiteral("vriendje"); }
    // The typed name, or the default one when nothing was typed.
    static QString playerName(const QString &typed) { return typed.isEmpty() ? defaultPlayerName() : typed; }
};
