/*
 * Turns a sound file from anyone into short mono 16-bit samples. load checks that it is a regular
 * file within largestFileBytes and reads it whole; decode has libsndfile read that image through
 * in-memory callbacks, averages channels to mono floats capped at longestDecodedMs, and converts
 * rate and format with an SDL audio stream. trimSilence then cuts the quiet ends by 10 ms window
 * levels, load cuts the rest to longestHeardMs, and level scales it toward the target RMS. Any
 * failure leaves the samples empty and a Dutch reason in why.
 */
#include "audio/RecordedName.h"

#include <QFile>
#include <QFileInfo>

#include <SDL.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace RecordedName {

namespace {

// Limits on what the file's header may claim before anything is decoded.
constexpr int kMostChannels = 8;
constexpr int kHighestRate = 384'000;
constexpr int kWindowMs = 10;
constexpr int kMarginMs = 30;
// A window this far below the loudest one counts as the quiet around the name (20 dB).
constexpr double kQuietShare = 0.1;
// Quieter than this is silence, however quiet the whole recording is.
constexpr double kQuietFloor = 100;
// The peak level may lift the loudest sample to, a little below the 16-bit limit.
constexpr double kLoudestSample = 32000;

// libsndfile reads the image in memory through these.
struct Reader
{
    const QByteArray *image;
    sf_count_t at = 0;
};

sf_count_t length(void *data) { return static_cast<Reader *>(data)->image->size(); }

// Positions before the start or past the end are refused with -1 and leave the position unchanged.
sf_count_t seek(sf_count_t offset, int whence, void *data)
{
    auto *reader = static_cast<Reader *>(data);
    const sf_count_t size = reader->image->size();
    sf_count_t to = offset;
    if (whence == SEEK_CUR)
        to = reader->at + offset;
    else if (whence == SEEK_END)
        to = size + offset;
    if (to < 0 || to > size)
        return -1;
    reader->at = to;
    return to;
}

sf_count_t read(void *into, sf_count_t count, void *data)
{
    auto *reader = static_cast<Reader *>(data);
    // Copies what remains, at most count bytes: 0 at the end, and 0 for a negative count.
    const sf_count_t n = std::clamp<sf_count_t>(reader->image->size() - reader->at, 0, std::max<sf_count_t>(count, 0));
    std::memcpy(into, reader->image->constData() + reader->at, std::size_t(n));
    reader->at += n;
    return n;
}

// Nothing is written, since the file is opened for reading only.
sf_count_t write(const void *, sf_count_t, void *) { return 0; }

sf_count_t tell(void *data) { return static_cast<Reader *>(data)->at; }

// Mono floats at the file's rate, at most longestDecodedMs.
std::vector<float> decodeMono(const QByteArray &image, int *fileRate, QString *why)
{
    Reader reader{&image};
    SF_VIRTUAL_IO io{length, seek, read, write, tell};
    SF_INFO info{};
    SNDFILE *file = sf_open_virtual(&io, SFM_READ, &info, &reader);
    if (!file) {
        *why = QStringLiteral("geen geluid dat Smoeltjes kan lezen");
        return {};
    }
    std::vector<float> mono;
    // Checked before the per-channel buffer is sized from these values.
    if (info.channels < 1 || info.channels > kMostChannels || info.samplerate < 1000 || info.samplerate > kHighestRate) {
        *why = QStringLiteral("vreemd geluidsformaat");
    } else {
        const auto channels = std::size_t(info.channels);
        // The cap in frames; e.g. 48000 Hz × 20000 ms / 1000 is 960000.
        const std::size_t most = std::size_t(info.samplerate) * longestDecodedMs / 1000;
        std::vector<float> block(4096 * channels);
        while (mono.size() < most) {
            // At most 4096 frames a call, and never past the cap.
            const sf_count_t frames = sf_readf_float(file, block.data(), sf_count_t(std::min<std::size_t>(4096, most - mono.size())));
            if (frames <= 0)
                break;
            for (std::size_t f = 0; f < std::size_t(frames); ++f) {
                float sum = 0;
                for (std::size_t c = 0; c < channels; ++c)
                    sum += block[f * channels + c];
                // A NaN or infinite frame becomes silence; others are averaged and held to [-1,
                // 1].
                mono.push_back(std::isfinite(sum) ? std::clamp(sum / float(channels), -1.0f, 1.0f) : 0.0f);
            }
        }
        *fileRate = info.samplerate;
        if (mono.empty())
            *why = QStringLiteral("geen klank");
    }
    sf_close(file);
    return mono;
}

std::vector<std::int16_t> resample(const std::vector<float> &mono, int from, int to, QString *why)
{
    // Converts float mono at the file's rate to signed 16-bit mono at the voice's rate.
    SDL_AudioStream *stream = SDL_NewAudioStream(AUDIO_F32SYS, 1, from, AUDIO_S16SYS, 1, to);
    if (!stream) {
        *why = QString::fromUtf8(SDL_GetError());
        return {};
    }
    std::vector<std::int16_t> out;
    // The flush lets the stream give out the last samples it holds back for conversion.
    if (SDL_AudioStreamPut(stream, mono.data(), int(mono.size() * sizeof(float))) == 0 && SDL_AudioStreamFlush(stream) == 0) {
        out.resize(std::size_t(SDL_AudioStreamAvailable(stream)) / sizeof(std::int16_t));
        const int got = SDL_AudioStreamGet(stream, out.data(), int(out.size() * sizeof(std::int16_t)));
        // Shrinks to what the get returned; an error (negative) leaves nothing.
        out.resize(std::size_t(std::max(got, 0)) / sizeof(std::int16_t));
    }
    SDL_FreeAudioStream(stream);
    if (out.empty())
        *why = QStringLiteral("niet om te zetten");
    return out;
}

} // namespace

std::vector<std::int16_t> decode(const QByteArray &image, int rate, QString *why)
{
    QString ignored;
    // Helpers write their reason unconditionally; without a caller's string it goes to a local.
    QString &reason = why ? *why : ignored;
    if (rate <= 0 || image.isEmpty()) {
        reason = QStringLiteral("leeg bestand");
        return {};
    }
    int fileRate = 0;
    const std::vector<float> mono = decodeMono(image, &fileRate, &reason);
    if (mono.empty())
        return {};
    return resample(mono, fileRate, rate, &reason);
}

double rms(const std::vector<std::int16_t> &samples)
{
    if (samples.empty())
        return 0;
    double sum = 0;
    for (const std::int16_t s : samples)
        sum += double(s) * double(s);
    return std::sqrt(sum / double(samples.size()));
}

void trimSilence(std::vector<std::int16_t> &samples, int rate)
{
    // 10 ms windows, e.g. 441 samples at 44100 Hz; at least 1 sample at very low rates.
    const std::size_t window = std::max<std::size_t>(1, std::size_t(rate) * kWindowMs / 1000);
    std::vector<double> levels;
    for (std::size_t start = 0; start < samples.size(); start += window) {
        const std::size_t end = std::min(samples.size(), start + window);
        double sum = 0;
        for (std::size_t i = start; i < end; ++i)
            sum += double(samples[i]) * double(samples[i]);
        // The last window may be shorter and is averaged over its own length.
        levels.push_back(std::sqrt(sum / double(end - start)));
    }
    const double loudest = levels.empty() ? 0 : *std::max_element(levels.begin(), levels.end());
    // E.g. loudest 5000 gives threshold 500; loudest 600 gives max(100, 60) = 100.
    const double quiet = std::max(kQuietFloor, loudest * kQuietShare);
    const auto sounding = [quiet](double level) { return level > quiet; };
    const auto first = std::find_if(levels.begin(), levels.end(), sounding);
    if (first == levels.end()) {
        samples.clear();
        return;
    }
    // base() points just past the last sounding window, so `to` is that window's end.
    const auto last = std::find_if(levels.rbegin(), levels.rend(), sounding).base();
    const std::size_t margin = std::size_t(rate) * kMarginMs / 1000;
    const std::size_t from = std::size_t(first - levels.begin()) * window;
    const std::size_t to = std::min(samples.size(), std::size_t(last - levels.begin()) * window);
    // Keeps 30 ms on each side (1323 samples at 44100 Hz); the min keeps `from` from going below
    // 0.
    samples = std::vector<std::int16_t>(samples.begin() + std::ptrdiff_t(from - std::min(from, margin)),
                                        samples.begin() + std::ptrdiff_t(std::min(samples.size(), to + margin)));
}

void level(std::vector<std::int16_t> &samples, double targetRms)
{
    const double now = rms(samples);
    if (now <= 0 || targetRms <= 0)
        return;
    int peak = 0;
    for (const std::int16_t s : samples)
        peak = std::max(peak, std::abs(int(s)));
    // The smallest of three limits; e.g. rms 500, target 3000, peak 8000: min(6, 20, 4) gives 4.
    const double gain = std::min({targetRms / now, mostGain, kLoudestSample / std::max(peak, 1)});
    for (std::int16_t &s : samples)
        s = std::int16_t(std::clamp(std::lround(s * gain), -32768L, 32767L));
}

Loaded load(const QString &path, int rate, double targetRms)
{
    Loaded loaded;
    const QFileInfo info(path);
    // Not a FIFO or a device, which could keep a read waiting forever.
    if (!info.isFile()) {
        loaded.why = QStringLiteral("geen gewoon bestand");
        return loaded;
    }
    if (info.size() > largestFileBytes) {
        loaded.why = QStringLiteral("te groot");
        return loaded;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        loaded.why = QStringLiteral("niet te openen");
        return loaded;
    }
    // One byte more than allowed, so a file that grew since the size check is still caught.
    const QByteArray image = file.read(largestFileBytes + 1);
    if (image.size() > largestFileBytes) {
        loaded.why = QStringLiteral("te groot");
        return loaded;
    }
    loaded.samples = decode(image, rate, &loaded.why);
    trimSilence(loaded.samples, rate);
    if (loaded.samples.empty()) {
        // An empty result keeps decode's reason if it gave one; otherwise trimming found only
        // silence.
        if (loaded.why.isEmpty())
            loaded.why = QStringLiteral("alleen stilte");
        return loaded;
    }
    // E.g. 44100 Hz × 4000 ms keeps at most 176400 samples.
    loaded.samples.resize(std::min(loaded.samples.size(), std::size_t(rate) * longestHeardMs / 1000));
    level(loaded.samples, targetRms);
    return loaded;
}

} // namespace RecordedName
