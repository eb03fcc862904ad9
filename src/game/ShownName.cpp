#include "game/ShownName.h"

QString shownName(const QString &name)
{
    if (name.size() <= shownNameLength)
        return name;
    qsizetype cut = shownNameLength - 1;
    // Never split a character made of two code units (an emoji).
    if (name.at(cut).isLowSurrogate())
        --cut;
    return name.left(cut).trimmed() + QChar(0x2026);
}
