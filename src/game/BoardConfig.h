#pragma once

#include "game/QuestionPatterns.h"

#include <QString>

#include <span>

// What sets the four-face and the six-face board apart.
struct BoardConfig
{
    int faceCount;
    int boardNumber;
    QString windowName;          // "frmSmoeltjes" or "frmSmoeltjes2"
    QString caption;
    QString questionPicture;
    std::span<const QuestionPattern> patterns;

    static BoardConfig fourFaces();
    static BoardConfig sixFaces();
};
