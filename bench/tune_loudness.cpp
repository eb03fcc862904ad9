// Loudness of the eight background tunes as the game plays them: each tune goes through the game's
// own SdlMusicPlayer (SDL2_mixer, FluidSynth, the same soundfont and gain) into SDL's disk driver,
// and the RMS and peak of its first seconds are computed from the written samples.
// The disk driver is told not to wait between blocks, so a tune renders far faster than real time
// (SDL_DISKAUDIODELAY=23 renders in real time, as a sound card would take the samples).
// Usage: tune_loudness [GELUID_DIR] [SECONDS]   (defaults: this build's Geluid folder, 20)
// KEEP_RENDERS=DIR keeps each tune's samples there (raw 16-bit stereo at 44.1 kHz), to compare
// two builds' renders sample by sample.

#include "audio/AudioDevice.h"
#include "audio/SdlMusicPlayer.h"
#include "sound/Music.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int rate = 44100;
constexpr int channels = 2;
constexpr qint64 bytesPerFrame = channels * 2;

struct Level
{
    double rmsDb;
    double peakDb;
};

// Renders `seconds` of the tune into `rawFile`; false when no sound came out in time.
bool render(const QString &tune, const QString &rawFile, int seconds, QByteArray &samples)
{
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(rawFile));
    if (!qEnvironmentVariableIsSet("SDL_DISKAUDIODELAY"))
        qputenv("SDL_DISKAUDIODELAY", "0");
    qint64 start = 0;
    const qint64 wanted = qint64(seconds) * rate * bytesPerFrame;
    {
        AudioDevice device(QByteArray{});
        SdlMusicPlayer player(device);
        if (!device.ensureOpen())
            return false;
        player.setFile(tune);
        player.setPlayCount(1);
        player.play();
        // What the device wrote before the tune started is silence of its own: skip it.
        start = QFileInfo(rawFile).size() / bytesPerFrame * bytesPerFrame;
        for (int waited = 0; QFileInfo(rawFile).size() < start + wanted; waited += 5) {
            if (waited > 120000)
                return false;
            QThread::msleep(5);
        }
        player.stop();
    }
    QFile file(rawFile);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(start))
        return false;
    samples = file.read(wanted);
    return samples.size() == wanted;
}

Level measure(const QByteArray &samples)
{
    const auto count = std::size_t(samples.size()) / 2;
    std::vector<std::int16_t> values(count);
    std::memcpy(values.data(), samples.constData(), count * 2);
    double sum = 0;
    int peak = 0;
    for (std::int16_t v : values) {
        sum += double(v) * double(v);
        peak = std::max(peak, std::abs(int(v)));
    }
    const double rms = std::sqrt(sum / double(count)) / 32768.0;
    return {20.0 * std::log10(std::max(rms, 1e-9)), 20.0 * std::log10(std::max(peak, 1) / 32768.0)};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                    : QStringLiteral(SMOELTJES_BENCH_RUNTIME_DIR "/Geluid");
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 20;
    QTemporaryDir work;
    std::printf("soundfont %s, first %d s of each tune\n", qPrintable(SdlMusicPlayer::soundFontPath()), seconds);
    std::printf("%-16s %-16s %9s %9s\n", "file", "tune", "RMS dBFS", "peak dBFS");
    double lowest = 0;
    double highest = -1000;
    for (const Tune &tune : Music::tunes) {
        const char *caption = *tune.caption ? tune.caption : "start";
        QByteArray samples;
        const QString raw = work.filePath(QString::fromLatin1(tune.fileName) + QStringLiteral(".raw"));
        if (!render(QDir(folder).filePath(QString::fromLatin1(tune.fileName)), raw, seconds, samples)) {
            std::printf("%-16s %-16s not rendered\n", tune.fileName, caption);
            return 1;
        }
        const Level level = measure(samples);
        lowest = std::min(lowest, level.rmsDb);
        highest = std::max(highest, level.rmsDb);
        std::printf("%-16s %-16s %9.2f %9.2f\n", tune.fileName, caption, level.rmsDb, level.peakDb);
        QFile::remove(raw);
        if (const QString keep = qEnvironmentVariable("KEEP_RENDERS"); !keep.isEmpty()) {
            QFile kept(QDir(keep).filePath(QString::fromLatin1(tune.fileName) + QStringLiteral(".raw")));
            if (kept.open(QIODevice::WriteOnly))
                kept.write(samples);
        }
    }
    std::printf("spread of the RMS levels: %.2f dB\n", highest - lowest);
    return 0;
}
