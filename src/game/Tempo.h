#pragma once

#include <QString>

#include <optional>

// How much time a turn gives: the designed clock, a clock twice as slow, or no clock at all
// (the faces stay until "Klaar!", the question waits for "Juist ?").
enum class Tempo { Gewoon, Rustig, ZonderKlok };

struct TempoTimes
{
    bool clock;          // false: no timer ends the memorise time or judges the answer
    int memoriseMs;      // how long the faces stay (with a clock)
    int countdownTickMs; // one of the bar's ten steps (with a clock)
};

TempoTimes tempoTimes(Tempo tempo);

// The word kept in the settings and shown on the panel: "gewoon", "rustig", "zonder klok".
QString tempoWord(Tempo tempo);
std::optional<Tempo> tempoFromWord(const QString &word);
