#pragma once

#include "support/StderrCapture.h"

// Small sound files written by the tests themselves, and tools to look at what came out.

#include <QByteArray>
#include <QFile>
#include <QList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <numbers>
#include <unistd.h>

namespace fixtures {

inline void appendLe(QByteArray &bytes, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.append(char((value >> (8 * i)) & 0xff));
}

// A 16-bit mono WAV file of a 440 Hz tone. The header may claim more samples than it holds.
inline QByteArray wave(int milliseconds, int claimedMilliseconds = -1, int amplitude = 12000)
{
    const quint32 rate = 22050;
    const auto samples = quint32(quint64(rate) * quint32(milliseconds) / 1000);
    const auto claimed = claimedMilliseconds < 0
        ? samples : quint32(quint64(rate) * quint32(claimedMilliseconds) / 1000);
    QByteArray bytes("RIFF");
    appendLe(bytes, 36 + claimed * 2, 4);
    bytes.append("WAVEfmt ");
    appendLe(bytes, 16, 4);
    appendLe(bytes, 1, 2); // PCM
    appendLe(bytes, 1, 2); // mono
    appendLe(bytes, rate, 4);
    appendLe(bytes, rate * 2, 4);
    appendLe(bytes, 2, 2);
    appendLe(bytes, 16, 2);
    bytes.append("data");
    appendLe(bytes, claimed * 2, 4);
    for (quint32 i = 0; i < samples; ++i) {
        const double phase = 2 * std::numbers::pi * 440.0 * double(i) / double(rate);
        appendLe(bytes, quint32(quint16(qint16(std::lround(amplitude * std::sin(phase))))), 2);
    }
    return bytes;
}

inline void appendBe(QByteArray &bytes, quint32 value, int size)
{
    for (int i = size - 1; i >= 0; --i)
        bytes.append(char((value >> (8 * i)) & 0xff));
}

inline void appendDelta(QByteArray &bytes, quint32 ticks)
{
    QByteArray reversed;
    reversed.append(char(ticks & 0x7f));
    while ((ticks >>= 7) != 0)
        reversed.append(char(0x80 | (ticks & 0x7f)));
    std::reverse(reversed.begin(), reversed.end());
    bytes.append(reversed);
}

// A Standard MIDI File, one track: piano playing the notes, each a quarter note at 240 beats a minute.
inline QByteArray midi(std::initializer_list<int> notes)
{
    const quint32 ticksPerQuarter = 96;
    QByteArray track;
    appendDelta(track, 0);
    track.append("\xff\x51\x03", 3);
    appendBe(track, 250000, 3); // microseconds a quarter note
    appendDelta(track, 0);
    track.append("\xc0\x00", 2); // piano
    for (const int note : notes) {
        appendDelta(track, 0);
        track.append(char(0x90));
        track.append(char(note));
        track.append(char(110));
        appendDelta(track, ticksPerQuarter);
        track.append(char(0x80));
        track.append(char(note));
        track.append(char(0));
    }
    appendDelta(track, 0);
    track.append("\xff\x2f\x00", 3);

    QByteArray bytes("MThd");
    appendBe(bytes, 6, 4);
    appendBe(bytes, 0, 2); // one track
    appendBe(bytes, 1, 2);
    appendBe(bytes, ticksPerQuarter, 2);
    bytes.append("MTrk");
    appendBe(bytes, quint32(track.size()), 4);
    bytes.append(track);
    return bytes;
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The loudest 16-bit sample in a raw file from byte offset on.
inline int peak(const QString &rawPath, qint64 from = 0, qint64 to = -1)
{
    QFile file(rawPath);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(from & ~qint64(1)))
        return -1;
    const QByteArray bytes = file.read(to < 0 ? file.size() : std::max<qint64>(0, to - from));
    int loudest = 0;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        qint16 sample = 0;
        std::memcpy(&sample, bytes.constData() + i, sizeof sample);
        loudest = std::max(loudest, std::abs(int(sample)));
    }
    return loudest;
}


} // namespace fixtures
