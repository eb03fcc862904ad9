#pragma once

// How loud the music was, moment by moment, in a capture of the mixed output where a voice is
// heard over it. The music is a steady pilot tone far above anything the voice has (espeak-ng
// speaks at 22050 Hz, so nothing of it lies above 11 kHz), so its level can be read apart from the
// voice. Used by the tests and by the ducking benchmark.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

namespace musiclevel {

// 15 kHz at 44.1 kHz: exactly 100 periods in a window of 294 frames (6.7 ms).
constexpr double kPilotHz = 15000;
constexpr int kPilotRate = 44100;
constexpr std::size_t kWindowFrames = 294;
constexpr double kWindowMs = 1000.0 * double(kWindowFrames) / kPilotRate;

// A 16-bit mono WAV file of the pilot tone, for the music player to play as a tune.
inline QByteArray pilotTune(int seconds, int amplitude = 8000)
{
    const auto samples = quint32(kPilotRate * seconds);
    QByteArray bytes;
    const auto put = [&bytes](quint32 value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.append(char((value >> (8 * i)) & 0xff));
    };
    bytes.append("RIFF");
    put(36 + samples * 2, 4);
    bytes.append("WAVEfmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(kPilotRate, 4);
    put(kPilotRate * 2, 4);
    put(2, 2);
    put(16, 2);
    bytes.append("data");
    put(samples * 2, 4);
    for (quint32 i = 0; i < samples; ++i) {
        const double phase = 2 * std::numbers::pi * kPilotHz * double(i) / kPilotRate;
        put(quint32(quint16(qint16(std::lround(amplitude * std::sin(phase))))), 2);
    }
    return bytes;
}

// The first channel of a raw 16-bit capture at kPilotRate, from byte offset `from` on.
inline std::vector<double> firstChannel(const QString &rawPath, qint64 from, int channels)
{
    QFile file(rawPath);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(from - from % (2 * channels)))
        return {};
    const QByteArray bytes = file.readAll();
    std::vector<double> samples;
    const std::size_t frameBytes = 2 * std::size_t(channels);
    for (std::size_t at = 0; at + frameBytes <= std::size_t(bytes.size()); at += frameBytes) {
        std::int16_t sample = 0;
        std::memcpy(&sample, bytes.constData() + at, sizeof sample);
        samples.push_back(sample);
    }
    return samples;
}

// Each window's pilot amplitude (`music`) and the loudness (RMS) of everything else (`other`).
struct Levels
{
    std::vector<double> music;
    std::vector<double> other;
};

inline Levels levels(const std::vector<double> &samples)
{
    Levels result;
    const double w = 2 * std::numbers::pi * kPilotHz / kPilotRate;
    for (std::size_t start = 0; start + kWindowFrames <= samples.size(); start += kWindowFrames) {
        double re = 0, im = 0, power = 0;
        for (std::size_t i = 0; i < kWindowFrames; ++i) {
            const double x = samples[start + i];
            re += x * std::cos(w * double(i));
            im -= x * std::sin(w * double(i));
            power += x * x;
        }
        const double amplitude = 2 * std::hypot(re, im) / double(kWindowFrames);
        result.music.push_back(amplitude);
        // A sine of amplitude a carries a²/2 of the power.
        const double rest = power / double(kWindowFrames) - amplitude * amplitude / 2;
        result.other.push_back(std::sqrt(std::max(0.0, rest)));
    }
    return result;
}

// One time the music went down and came back, in windows of the level curve. The fall runs from
// the last window at full level to the first one down; the rise from the last one down to the
// first back at full level. `back` is false when it had not come back by the end of the capture.
struct Dip
{
    std::size_t fallFrom = 0, downFrom = 0, upFrom = 0, backAt = 0;
    bool back = false;

    double fallMs() const { return double(downFrom - fallFrom) * kWindowMs; }
    double riseMs() const { return double(backAt - upFrom) * kWindowMs; }
};

// The dips in a level curve, against the full level: "full" is within `margin` of it, "down"
// within `margin` of the ducked share, and a dip is counted once the level is under halfway.
inline std::vector<Dip> dips(const std::vector<double> &music, double full, double duckedShare, double margin = 0.03)
{
    const double fullLine = (1 - margin) * full;
    const double downLine = (duckedShare + margin) * full;
    const double halfway = (1 + duckedShare) / 2 * full;
    std::vector<Dip> found;
    std::size_t i = 0;
    while (i < music.size()) {
        if (music[i] >= halfway) {
            ++i;
            continue;
        }
        Dip dip;
        dip.fallFrom = i;
        while (dip.fallFrom > 0 && music[dip.fallFrom] < fullLine)
            --dip.fallFrom;
        std::size_t j = i;
        while (j < music.size() && music[j] > downLine && music[j] < halfway)
            ++j;
        dip.downFrom = j;
        while (j < music.size() && music[j] < halfway)
            ++j;
        dip.upFrom = j;
        while (dip.upFrom > dip.downFrom && music[dip.upFrom - 1] > downLine)
            --dip.upFrom;
        while (j < music.size() && music[j] < fullLine)
            ++j;
        dip.backAt = j;
        dip.back = j < music.size();
        found.push_back(dip);
        i = j + 1;
    }
    return found;
}

// The windows where something besides the music is heard, as [first, last] runs, joined across
// silences shorter than `gapWindows`.
inline std::vector<std::pair<std::size_t, std::size_t>> heard(const std::vector<double> &other, double threshold,
                                                              std::size_t gapWindows)
{
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    for (std::size_t i = 0; i < other.size(); ++i) {
        if (other[i] <= threshold)
            continue;
        if (!runs.empty() && i - runs.back().second <= gapWindows)
            runs.back().second = i;
        else
            runs.emplace_back(i, i);
    }
    return runs;
}

// The pilot's full level: the median of the first windows, before anything ducked it.
inline double fullLevel(const std::vector<double> &music, std::size_t windows = 15)
{
    std::vector<double> first(music.begin(), music.begin() + std::ptrdiff_t(std::min(windows, music.size())));
    if (first.empty())
        return 0;
    std::nth_element(first.begin(), first.begin() + std::ptrdiff_t(first.size() / 2), first.end());
    return first[first.size() / 2];
}

} // namespace musiclevel
