/*
 * Draws 1 to n from a generator seeded by the clock's milliseconds.
 */
#include "game/RandomChoice.h"

#include <QDateTime>

ClockRandomChoice::ClockRandomChoice()
    : m_generator(quint32(QDateTime::currentMSecsSinceEpoch()))
{
}

int ClockRandomChoice::upTo(int n)
{
    return int(m_generator.generateDouble() * n) + 1;
}
