#pragma once

#include "game/BoardConfig.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class DistinctDraw;
class FaceSource;
class RandomChoice;

// The faces, names and question of one turn.
struct DealtTurn
{
    using Names = std::array<QString, BoardConfig::maxPlaces>;

    std::vector<int> drawnNumbers;  // the whole draw over the face source; the places take its first
    std::array<int, BoardConfig::maxPlaces> faces{-1, -1, -1, -1, -1, -1};
    Names names;
    int table = 0;    // the name table drawn, 1-based; 0 when the faces keep their own names
    int pattern = 0;  // the row of the board's question patterns, 1-based
    int askedFace = -1;
    QString solution;
    std::array<QString, BoardConfig::optionCount> options;
    // How the voice says a name of this turn, where that differs from the name shown (a photo's
    // file name may carry its pronunciation).
    QHash<QString, QString> spoken;

    QString said(const QString &name) const { return spoken.value(name, name); }
    // The first `count` places' names, as the voice says them.
    QStringList saidNames(int count) const;
};

// Deals a board's turns: draws the faces, names them and makes the question. It keeps nothing of
// its own between turns; the draw and the choice it is given run on.
class TurnDealer
{
public:
    TurnDealer(const BoardConfig &config, DistinctDraw &draw, RandomChoice &random);

    // The next turn over `faces`. A face the source has no name for keeps the name its place
    // shows now (`shownNames`).
    DealtTurn deal(const FaceSource &faces, const DealtTurn::Names &shownNames) const;
    // A turn whose faces were chosen already, place by place, with the one to ask among them: the
    // question is one of the board's patterns that asks that face's place.
    DealtTurn dealChosen(const FaceSource &faces, const DealtTurn::Names &shownNames, const std::vector<int> &chosen,
                         int askedFace) const;

private:
    // Names the faces of the places.
    void nameFaces(DealtTurn &turn, const FaceSource &faces, const DealtTurn::Names &shownNames) const;
    void ask(DealtTurn &turn, int patternRow) const;

    const BoardConfig &m_config;
    DistinctDraw &m_draw;
    RandomChoice &m_random;
};
