#pragma once

// Loudness curves of captured or rendered sound, and a wait that keeps the event loop turning
// while the audio thread plays. Shared by the audio tests and the capture benchmarks.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace loudness {

// Mean loudness of each window of `windowMs` of a mono or interleaved signal (first channel only).
inline std::vector<double> envelope(const std::int16_t *samples, std::size_t frames, int channels, int rate,
                                    int windowMs)
{
    const std::size_t window = std::size_t(rate) * std::size_t(windowMs) / 1000;
    std::vector<double> result;
    if (window == 0)
        return result;
    for (std::size_t start = 0; start + window <= frames; start += window) {
        double sum = 0;
        for (std::size_t i = start; i < start + window; ++i)
            sum += std::abs(double(samples[i * std::size_t(channels)]));
        result.push_back(sum / double(window));
    }
    return result;
}

// How alike two loudness curves are, from 0 to 1: their shapes and their lengths.
inline double likeness(const std::vector<double> &a, const std::vector<double> &b)
{
    const std::size_t n = std::min(a.size(), b.size());
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        ab += a[i] * b[i];
        aa += a[i] * a[i];
        bb += b[i] * b[i];
    }
    return aa == 0 || bb == 0 ? 0 : ab / std::sqrt(aa * bb) * double(n) / double(std::max(a.size(), b.size()));
}

// Lets `ms` of wall time pass with the event loop running.
inline void pump(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
}

} // namespace loudness
