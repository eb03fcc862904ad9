#pragma once

#include "game/BoardConfig.h"

#include <array>

class ImageButton;
class QLabel;
class QWidget;

// The controls of a board's play area, made on the board: the faces and the names under them, the
// ring round the face being named, the hint, the question's picture, the backdrop, the strip
// the menu icons stand on, and the plain ground under the faces.
struct PlayArea
{
    std::array<QLabel *, BoardConfig::maxPlaces> faces{};
    std::array<QLabel *, BoardConfig::maxPlaces> names{};
    QWidget *ring = nullptr;
    QLabel *hint = nullptr;
    QLabel *questionPicture = nullptr;
    ImageButton *backdrop = nullptr;
    QWidget *strip = nullptr;
    QWidget *facesGround = nullptr;

    static PlayArea build(QWidget *board, int places);
};
