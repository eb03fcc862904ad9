// What speech costs:
//  - synthesis of one name, and of a whole turn's names (four and six) one after the other, with
//    the game's Dutch voice (median over the repetitions, every name of the fourteen in turn);
//  - how long after the board opens every name is ready (the board prepares all fourteen and the
//    question at once), and a turn's own texts (its two answer messages) after the turn is set up;
//  - the extra resident memory with speech on: from an open audio device with a sound played, to
//    every name, the question and all 28 messages prepared and one name played.
// With --samples DIR it also writes every name and phrase as a WAV file into DIR (16-bit mono).
// espeak-ng can be loaded once per process, so memory and synthesis are measured in two runs:
// Usage: speech_bench memory
//        speech_bench synthesis [REPETITIONS] [--samples DIR]

#include "audio/AudioDevice.h"
#include "audio/EspeakSpeech.h"
#include "audio/EspeakVoice.h"
#include "audio/SdlEffectPlayer.h"
#include "game/NameTables.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

QStringList allNames()
{
    QStringList names;
    for (int face = 0; face < NameTables::faceCount; ++face)
        names.append(NameTables::geefNaam(1, face));
    return names;
}

QByteArray waveFile(const std::vector<std::int16_t> &samples, int rate)
{
    QByteArray bytes;
    const auto put = [&bytes](quint32 value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.append(char((value >> (8 * i)) & 0xff));
    };
    const auto data = quint32(samples.size() * 2);
    bytes.append("RIFF");
    put(36 + data, 4);
    bytes.append("WAVEfmt ");
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(quint32(rate), 4);
    put(quint32(rate) * 2, 4);
    put(2, 2);
    put(16, 2);
    bytes.append("data");
    put(data, 4);
    bytes.append(reinterpret_cast<const char *>(samples.data()), qsizetype(data));
    return bytes;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString samplesDir;
    const qsizetype samplesAt = args.indexOf(QStringLiteral("--samples"));
    if (samplesAt >= 0) {
        samplesDir = args.value(samplesAt + 1);
        args.remove(samplesAt, 2);
    }
    const bool memory = args.value(0) == QLatin1String("memory");
    if (!memory && args.value(0) != QLatin1String("synthesis")) {
        std::fputs("usage: speech_bench memory | synthesis [REPETITIONS] [--samples DIR]\n", stderr);
        return 2;
    }
    const int repetitions = std::max(1, args.value(1, QStringLiteral("20")).toInt());
    const QStringList names = allNames();
    QStringList messages;
    for (const QString &name : names)
        messages << QStringLiteral("Goed zo! Dat was %1.").arg(name) << QStringLiteral("Jammer, het was %1.").arg(name);

    if (memory) {
        qputenv("SDL_AUDIODRIVER", "dummy");
        AudioDevice device;
        SdlEffectPlayer effects(device);
        QFile goed(QStringLiteral(SMOELTJES_BENCH_RUNTIME_DIR "/Geluid/goed.wav"));
        goed.open(QIODevice::ReadOnly);
        effects.playAndWait(goed.readAll());
        const long before = residentKb();

        QElapsedTimer clock;
        clock.start();
        EspeakSpeech speech(device);
        speech.prepare(names + QStringList{QStringLiteral("Wie was dit?")});
        speech.waitUntilPrepared();
        const double namesReady = double(clock.nsecsElapsed()) / 1e6;
        clock.restart();
        speech.prepare({messages[8], messages[9]});
        speech.waitUntilPrepared();
        const double turnReady = double(clock.nsecsElapsed()) / 1e6;
        speech.prepare(messages);
        speech.waitUntilPrepared();
        speech.say(names[4]);
        QElapsedTimer played;
        played.start();
        while (played.elapsed() < 300) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        const long after = residentKb();
        std::printf("every name and the question ready %.1f ms after the board opens (voice loaded on the way)\n",
                    namesReady);
        std::printf("a turn's two messages ready %.1f ms after the turn is set up\n", turnReady);
        std::printf("resident memory: %ld kB before speech, %ld kB with everything prepared and a name played:"
                    " %.1f MB extra\n", before, after, double(after - before) / 1024.0);
        return 0;
    }

    EspeakVoice voice;
    if (!voice.open()) {
        std::printf("no voice: %s\n", qPrintable(voice.why()));
        return 1;
    }
    voice.synthesise(names[0]);  // untimed

    std::vector<double> one;
    int silent = 0;
    std::vector<double> turnOfFour;
    std::vector<double> turnOfSix;
    QElapsedTimer clock;
    for (int r = 0; r < repetitions; ++r) {
        for (const QString &name : names) {
            clock.restart();
            if (voice.synthesise(name).empty())
                ++silent;
            one.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
        for (auto [count, into] : {std::pair{4, &turnOfFour}, std::pair{6, &turnOfSix}}) {
            clock.restart();
            for (int i = 0; i < count; ++i)
                voice.synthesise(names[(r + i) % names.size()]);
            into->push_back(double(clock.nsecsElapsed()) / 1e6);
        }
    }
    std::printf("synthesis of one name: median %.1f ms (max %.1f ms, %zu runs, %d without sound)\n", median(one),
                *std::max_element(one.begin(), one.end()), one.size(), silent);
    std::printf("synthesis of a turn's names: four %.1f ms, six %.1f ms (median of %d)\n", median(turnOfFour),
                median(turnOfSix), repetitions);

    if (!samplesDir.isEmpty()) {
        QDir().mkpath(samplesDir);
        const QStringList phrases = names + QStringList{QStringLiteral("Wie was dit?"), messages[8], messages[9]};
        for (const QString &text : phrases) {
            const std::vector<std::int16_t> samples = voice.synthesise(text);
            QString file = text;
            file.replace(QRegularExpression(QStringLiteral("[^A-Za-z]+")), QStringLiteral("_"));
            QFile out(QDir(samplesDir).filePath(file + QStringLiteral(".wav")));
            if (out.open(QIODevice::WriteOnly))
                out.write(waveFile(samples, voice.sampleRate()));
            std::printf("%-28s %.2f s\n", qPrintable(text), double(samples.size()) / voice.sampleRate());
        }
    }
    return 0;
}
