#pragma once

#include <QByteArray>

#include <optional>
#include <set>

// The instruments a Standard MIDI File can sound: the programs chosen on its melodic channels and
// on the drum channel (10), each with program 0, which a channel has until a tune chooses another.
struct MidiPrograms
{
    std::set<int> melodic;
    std::set<int> drums;

    bool covers(const MidiPrograms &other) const;
    void add(const MidiPrograms &other);
};

// Nothing when the file cannot be read to its end: then every instrument may be needed.
std::optional<MidiPrograms> midiPrograms(const QByteArray &midiFile);
