#pragma once

#include "game/QuestionPatterns.h"

#include <QString>

#include <span>

// What sets the four-face and the six-face board apart.
struct BoardConfig
{
    // The most faces a board shows, and the names a question offers.
    static constexpr int maxPlaces = 6;
    static constexpr int optionCount = 4;

    int faceCount;
    int boardNumber;
    QString windowName;          // "frmSmoeltjes" or "frmSmoeltjes2"
    QString caption;
    QString questionPicture;
    std::span<const QuestionPattern> patterns;

    static BoardConfig fourFaces();
    static BoardConfig sixFaces();
};
