/*
 * Maps each Tempo to its timings and its settings word, and a word back. Rustig doubles both of
 * Gewoon's times; ZonderKlok keeps Gewoon's times but turns the clock off.
 */
#include "game/Tempo.h"

TempoTimes tempoTimes(Tempo tempo)
{
    switch (tempo) {
    case Tempo::Rustig:
        return {true, 12000, 2000};
    case Tempo::ZonderKlok:
        return {false, 6000, 1000};
    case Tempo::Gewoon:
        break;
    }
    return {true, 6000, 1000};
}

QString tempoWord(Tempo tempo)
{
    switch (tempo) {
    case Tempo::Rustig:
        return QStringLiteral("rustig");
    case Tempo::ZonderKlok:
        return QStringLiteral("zonder klok");
    case Tempo::Gewoon:
        break;
    }
    return QStringLiteral("gewoon");
}

std::optional<Tempo> tempoFromWord(const QString &word)
{
    // Only an exact match counts, so another case or spacing gives nullopt.
    for (Tempo tempo : {Tempo::Gewoon, Tempo::Rustig, Tempo::ZonderKlok}) {
        if (word == tempoWord(tempo))
            return tempo;
    }
    return std::nullopt;
}
