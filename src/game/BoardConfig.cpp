/*
 * Gives the two boards' configurations: face count, board number, window name, caption, question
 * picture and question patterns, in field order.
 */
#include "game/BoardConfig.h"

BoardConfig BoardConfig::fourFaces()
{
    return {4, 1, QStringLiteral("frmSmoeltjes"), QStringLiteral("   SMOELTJES  1"),
            QStringLiteral("vraag.jpg"), QuestionPatterns::fourFaces()};
}

BoardConfig BoardConfig::sixFaces()
{
    return {6, 2, QStringLiteral("frmSmoeltjes2"), QStringLiteral("   SMOELTJES  2"),
            QStringLiteral("vraag2.jpg"), QuestionPatterns::sixFaces()};
}
