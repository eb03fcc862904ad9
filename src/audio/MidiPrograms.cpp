/*
 * Collects the instruments a Standard MIDI File can ask for by reading its chunks and track
 * events. midiPrograms skips the header chunk, walks each following chunk by its length, and hands
 * each MTrk body to readTrack, which decodes delta times, running status and the lengths of meta
 * and sysex events. Every program change lands in the drum or melodic set by its channel. A chunk
 * or event that runs past its bounds gives nullopt, so callers assume every instrument may be
 * needed. covers and add compare and merge two sets of programs.
 */
#include "audio/MidiPrograms.h"

#include <algorithm>
#include <cstdint>

namespace {

// Status bytes number channels 0 to 15, so this is channel 10.
constexpr int drumChannel = 9;

// The caller keeps at + count within bytes; e.g. 00 00 00 06 gives 6.
std::uint32_t bigEndian(const QByteArray &bytes, qsizetype at, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | std::uint8_t(bytes[at + i]);
    return value;
}

// One track's events from `at` to `end`; false when they run past it or make no sense.
bool readTrack(const QByteArray &file, qsizetype at, qsizetype end, MidiPrograms &programs)
{
    int status = 0;
    // A variable-length quantity: seven bits per byte, the high bit meaning more follow, at most
    // four bytes; e.g. 0x81 0x00 gives 128.
    const auto quantity = [&](std::uint32_t &value) {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            if (at >= end)
                return false;
            const auto byte = std::uint8_t(file[at++]);
            value = (value << 7) | (byte & 0x7f);
            if (!(byte & 0x80))
                return true;
        }
        return false;
    };
    while (at < end) {
        std::uint32_t delta = 0;
        // A delta with no event after it ends the track early, which counts as damage.
        if (!quantity(delta) || at >= end)
            return false;
        const auto first = std::uint8_t(file[at]);
        // A meta event skips its 0xff and type byte, a sysex only its status byte; clearing status
        // makes a following bare data byte an error.
        if (first == 0xff || first == 0xf0 || first == 0xf7) {
            at += first == 0xff ? 2 : 1;
            std::uint32_t length = 0;
            if (at > end || !quantity(length) || length > std::uint32_t(end - at))
                return false;
            at += qsizetype(length);
            status = 0;
            continue;
        }
        // Otherwise the byte is data and reuses the previous status (running status).
        if (first & 0x80) {
            status = first;
            ++at;
        }
        if (status == 0)
            return false;
        const int kind = status & 0xf0;
        const int channel = status & 0x0f;
        // Program change and channel pressure carry one data byte; other channel messages carry
        // two.
        const qsizetype data = kind == 0xc0 || kind == 0xd0 ? 1 : 2;
        if (data > end - at)
            return false;
        if (kind == 0xc0)
            (channel == drumChannel ? programs.drums : programs.melodic).insert(std::uint8_t(file[at]) & 0x7f);
        at += data;
    }
    return true;
}

} // namespace

bool MidiPrograms::covers(const MidiPrograms &other) const
{
    return std::includes(melodic.begin(), melodic.end(), other.melodic.begin(), other.melodic.end())
           && std::includes(drums.begin(), drums.end(), other.drums.begin(), other.drums.end());
}

void MidiPrograms::add(const MidiPrograms &other)
{
    melodic.insert(other.melodic.begin(), other.melodic.end());
    drums.insert(other.drums.begin(), other.drums.end());
}

std::optional<MidiPrograms> midiPrograms(const QByteArray &midiFile)
{
    // Program 0 is in both sets, as every channel starts on it.
    MidiPrograms programs{{0}, {0}};
    if (!midiFile.startsWith("MThd") || midiFile.size() < 14)
        return std::nullopt;
    // The header chunk's length sits at byte 4; 14 bytes is the smallest file with a 6-byte header
    // body.
    qsizetype at = 8 + qsizetype(bigEndian(midiFile, 4, 4));
    // Loops while a whole 8-byte chunk header fits; chunks other than MTrk are skipped by their
    // length.
    while (at <= midiFile.size() - 8) {
        const qsizetype length = qsizetype(bigEndian(midiFile, at + 4, 4));
        const qsizetype start = at + 8;
        if (length > midiFile.size() - start)
            return std::nullopt;
        if (midiFile.mid(at, 4) == "MTrk" && !readTrack(midiFile, start, start + length, programs))
            return std::nullopt;
        at = start + length;
    }
    return programs;
}
