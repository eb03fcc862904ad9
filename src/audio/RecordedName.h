#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// A name as someone recorded it, from a sound file beside a photo (WAV, Ogg Vorbis, MP3, FLAC or
// Opus), made ready to be heard in place of the voice: mono at the voice's rate, the silence at
// both ends trimmed, cut to its first seconds and as loud as the voice. The file comes from
// anyone: what is read and what is decoded are both bounded, and a damaged file gives no sound.
namespace RecordedName {

constexpr qint64 largestFileBytes = 10 * 1024 * 1024;
// Decoding stops here, however long the file says it is.
constexpr int longestDecodedMs = 20'000;
constexpr int longestHeardMs = 4000;
// The most the levelling turns a quiet recording up: beyond it, it would mostly be noise.
constexpr double mostGain = 20;

struct Loaded
{
    std::vector<std::int16_t> samples;
    QString why;  // when there are no samples: why, in Dutch
};

// Reads, decodes, trims and levels the file to the loudness `targetRms` (see rms()).
Loaded load(const QString &path, int rate, double targetRms);

// The sound of a file image, mono at `rate`, at most longestDecodedMs; empty when it cannot be had.
std::vector<std::int16_t> decode(const QByteArray &image, int rate, QString *why = nullptr);
// Drops the quiet before the first sound and after the last, keeping a short margin.
void trimSilence(std::vector<std::int16_t> &samples, int rate);
// Turns it up or down to `targetRms`, as far as its loudest sample allows.
void level(std::vector<std::int16_t> &samples, double targetRms);
// The root mean square of the samples.
double rms(const std::vector<std::int16_t> &samples);

} // namespace RecordedName
