// How the music goes down beneath the voice, read from what SDL's disk driver wrote: a pilot tone
// plays as the tune (15 kHz, above anything the 22 kHz voice has), and the real Dutch voice says
//  - a memorise phase's six names, one as soon as the one before has ended and a gap has passed,
//    the music held down from before the first to after the last where the speech can hold it;
//  - the question alone.
// For each it prints how often the music went down, how long each fall and rise took (between 3 %
// from either end), how far down it went, and when the voice was heard.
// It also builds against a speech without holdMusicDown(), to measure an older build the same way.
// Usage: ducking_capture [--gap MS] [--keep RAW_FILE]

#include "audio/AudioDevice.h"
#include "audio/EspeakSpeech.h"
#include "audio/SdlMusicPlayer.h"

#include "support/Loudness.h"
#include "support/MusicLevel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>

namespace {

template <typename S>
bool hold(S &speech, bool on)
{
    if constexpr (requires { speech.holdMusicDown(on); }) {
        speech.holdMusicDown(on);
        return true;
    } else {
        return false;
    }
}

bool waitUntilSilent(const EspeakSpeech &speech)
{
    QElapsedTimer clock;
    clock.start();
    while (speech.speaking()) {
        if (clock.elapsed() > 15000)
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    return true;
}

qint64 sizeOf(const QString &path)
{
    return QFileInfo(path).size();
}

void analyse(const char *what, const QString &raw, qint64 from, int channels, bool holding)
{
    const musiclevel::Levels heard = musiclevel::levels(musiclevel::firstChannel(raw, from, channels));
    const double full = musiclevel::fullLevel(heard.music);
    const double lowest = heard.music.empty() ? 0 : *std::min_element(heard.music.begin(), heard.music.end());
    const double share = full > 0 ? lowest / full : 0;
    const auto dips = musiclevel::dips(heard.music, full, share);
    const auto spoken = musiclevel::heard(heard.other, 300, std::size_t(120 / musiclevel::kWindowMs));
    std::printf("\n%s%s: music down to %.0f %% of its level, %zu time(s); voice heard %zu time(s)\n", what,
                holding ? " (held)" : "", 100 * share, dips.size(), spoken.size());
    const auto ms = [](std::size_t window) { return double(window) * musiclevel::kWindowMs; };
    for (const auto &dip : dips)
        std::printf("  down from %6.0f ms, fall %5.1f ms; up from %6.0f ms, rise %5.1f ms%s\n", ms(dip.fallFrom),
                    dip.fallMs(), ms(dip.upFrom), dip.riseMs(), dip.back ? "" : " (not back by the end)");
    for (const auto &[first, last] : spoken)
        std::printf("  voice %6.0f - %6.0f ms\n", ms(first), ms(last + 1));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int gapMs = 250;
    QString keep;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--gap"))
            gapMs = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--keep"))
            keep = args[i + 1];
    }
    QTemporaryDir dir;
    const QString raw = keep.isEmpty() ? dir.filePath(QStringLiteral("uit.raw")) : keep;
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(raw));
    AudioDevice device(QByteArray{});
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    if (!device.ensureOpen() || Mix_QuerySpec(&rate, &format, &channels) == 0 || rate != musiclevel::kPilotRate) {
        std::fprintf(stderr, "no disk audio device at %d Hz\n", musiclevel::kPilotRate);
        return 1;
    }

    const QStringList names = {QStringLiteral("Sander"), QStringLiteral("Tante Marie-Louise"),
                               QStringLiteral("Kemal"), QStringLiteral("Meester Abdelkader"),
                               QStringLiteral("Fenna"), QStringLiteral("Juf Marieke")};
    const QString question = QStringLiteral("Wie was dit?");
    EspeakSpeech speech(device);
    speech.prepare(names + QStringList{question});
    speech.waitUntilPrepared();

    const QString tune = dir.filePath(QStringLiteral("pilot.wav"));
    QFile file(tune);
    if (!file.open(QIODevice::WriteOnly) || file.write(musiclevel::pilotTune(40)) < 0)
        return 1;
    file.close();
    SdlMusicPlayer music(device);
    music.setFile(tune);
    music.setPlayCount(1);
    music.play();
    loudness::pump(300);

    std::printf("gap between names %d ms, windows of %.1f ms\n", gapMs, musiclevel::kWindowMs);
    qint64 from = sizeOf(raw);
    loudness::pump(200);
    const bool holding = hold(speech, true);
    for (const QString &name : names) {
        speech.say(name);
        if (!waitUntilSilent(speech))
            return 1;
        loudness::pump(gapMs);
    }
    hold(speech, false);
    loudness::pump(800);
    analyse("six names", raw, from, channels, holding);

    from = sizeOf(raw);
    loudness::pump(200);
    speech.say(question);
    if (!waitUntilSilent(speech))
        return 1;
    loudness::pump(800);
    analyse("the question alone", raw, from, channels, false);
    music.stop();
    return 0;
}
