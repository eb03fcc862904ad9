// A six-face turn of family photos with long names on the real board window, with the real Dutch
// voice heard through SDL's disk driver. It starts the turn as "Starten" does, lets the board's own
// timers run it until the question has been asked, and prints
//  - when the faces were first painted, each name was said and the question opened (ms after the start);
//  - for each name, how long it was heard in the capture (from where it was said until the next
//    text was said) against how long the voice makes it whole;
//  - how long the memorise phase lasted.
// It builds against the board as it was before it waited for its faces, too, so an older build can
// be measured the same way.
// Usage: QT_QPA_PLATFORM=offscreen turn_capture [--tempo gewoon|rustig|zonder klok] [--keep RAW_FILE]

#include "audio/AudioDevice.h"
#include "audio/EspeakSpeech.h"
#include "core/AppPaths.h"
#include "game/BoardModel.h"
#include "game/BoardWindow.h"
#include "game/FaceSource.h"
#include "game/GameSession.h"
#include "game/PlaySettings.h"
#include "game/RandomChoice.h"
#include "photos/QueuedPhotoDecoder.h"
#include "random/DistinctDraw.h"
#include "scores/ScoreStore.h"
#include "sound/SoundEffects.h"
#include "ui/Dialogs.h"
#include "support/Loudness.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int kWindowMs = 10;
constexpr double kVoiceThreshold = 200;  // mean loudness of a window with voice in it

const QStringList longNames = {"Tante Marie-Louise", "Meester Abdelkader", "Juffrouw Annemarie", "Oom Bartholomeus",
                               "Mevrouw Kloosterman", "Meneer Wijnberg", "Juf Esmeralda", "Opa Maximiliaan"};

// A photo of one colour for each name, in a folder of its own.
class LongNamedPhotos final : public FaceSource
{
public:
    explicit LongNamedPhotos(const QString &folder)
    {
        for (int i = 0; i < longNames.size(); ++i) {
            QImage photo(800, 1000, QImage::Format_RGB32);
            photo.fill(QColor::fromHsv(i * 45, 160, 220));
            QPainter(&photo).drawEllipse(200, 250, 400, 500);
            m_paths.append(QDir(folder).filePath(QStringLiteral("foto%1.png").arg(i)));
            photo.save(m_paths.last());
        }
    }
    int faceCount() const override { return int(longNames.size()); }
    int tableCount() const override { return 0; }
    QString name(int face, int) const override { return longNames.value(face); }
    QString picturePath(int face) const override { return m_paths.value(face); }
    bool arePhotos() const override { return true; }

private:
    QStringList m_paths;
};

class QuietDialogs final : public Dialogs
{
public:
    void inform(QWidget *, const QString &, const QString &) override {}
    bool askYesNo(QWidget *, const QString &, const QString &) override { return false; }
    QString askText(QWidget *, const QString &, const QString &) override { return {}; }
};

struct Event
{
    qint64 ms = 0;
    QString what;  // "say:<text>", "stop", "painted", "Asking"
    qint64 rawBytes = 0;
};

// The real voice, noting when each text is said or stopped and how far the capture had got then.
class NotingSpeech final : public Speech
{
public:
    NotingSpeech(EspeakSpeech &voice, const QElapsedTimer &clock, QString raw, std::vector<Event> &events)
        : m_voice(voice), m_clock(clock), m_raw(std::move(raw)), m_events(events)
    {
    }
    void prepare(const QStringList &texts) override { m_voice.prepare(texts); }
    void say(const QString &text) override
    {
        note(QStringLiteral("say:") + text);
        m_voice.say(text);
    }
    void stop() override
    {
        note(QStringLiteral("stop"));
        m_voice.stop();
    }
    bool speaking() const override { return m_voice.speaking(); }
    void holdMusicDown(bool hold) override { m_voice.holdMusicDown(hold); }
    void note(const QString &what) { m_events.push_back({m_clock.elapsed(), what, QFileInfo(m_raw).size()}); }

private:
    EspeakSpeech &m_voice;
    const QElapsedTimer &m_clock;
    QString m_raw;
    std::vector<Event> &m_events;
};

// Notes the first paint of a face after the turn started.
class PaintNote final : public QObject
{
public:
    explicit PaintNote(NotingSpeech &speech) : m_speech(speech) {}
    bool armed = false;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (armed && event->type() == QEvent::Paint && !static_cast<QLabel *>(watched)->pixmap().isNull()) {
            armed = false;
            m_speech.note(QStringLiteral("painted"));
        }
        return false;
    }

private:
    NotingSpeech &m_speech;
};

// The first and one past the last window with voice in [from, to); {0, 0} when there is none.
std::pair<std::size_t, std::size_t> voiced(const std::vector<double> &curve, std::size_t from, std::size_t to)
{
    to = std::min(to, curve.size());
    std::size_t first = to;
    std::size_t last = from;
    for (std::size_t i = from; i < to; ++i) {
        if (curve[i] > kVoiceThreshold) {
            first = std::min(first, i);
            last = i + 1;
        }
    }
    return first < last ? std::pair{first, last} : std::pair<std::size_t, std::size_t>{0, 0};
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QString tempoName = QStringLiteral("gewoon");
    QString keep;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--tempo"))
            tempoName = args[i + 1];
        else if (args[i] == QLatin1String("--keep"))
            keep = args[i + 1];
    }
    const std::optional<Tempo> tempo = tempoFromWord(tempoName);
    if (!tempo) {
        std::fprintf(stderr, "unknown tempo %s\n", qPrintable(tempoName));
        return 1;
    }
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Data"));
    // The build's backdrops and question picture; the settings and scores stay in the folder of its own.
    QFile::link(QStringLiteral(SMOELTJES_BENCH_RUNTIME_DIR "/Beeld"), dir.filePath(QStringLiteral("Beeld")));
    const QString raw = keep.isEmpty() ? dir.filePath(QStringLiteral("uit.raw")) : keep;
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(raw));
    AudioDevice device(QByteArray{});
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    if (!device.ensureOpen() || Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS) {
        std::fprintf(stderr, "no 16-bit disk audio device\n");
        return 1;
    }

    EspeakSpeech voice(device);
    QElapsedTimer clock;
    clock.start();
    std::vector<Event> events;
    NotingSpeech speech(voice, clock, raw, events);

    const AppPaths paths(dir.path());
    PlaySettingsStore settings(paths.settingsFile());
    settings.save(PlaySettings{true, *tempo});
    GameSession session{QStringLiteral("Bank"), 0};
    DistinctDraw draw([] { return 0.37; });
    ClockRandomChoice random;
    ScoreStore scores(dir.filePath(QStringLiteral("Data/scores1.dat")));
    SilentSoundEffects effects;
    QuietDialogs dialogs;
    QueuedPhotoDecoder decoder;
    LongNamedPhotos photos(dir.path());

    BoardModel model(BoardConfig::sixFaces(), BoardModel::Services{session, draw, random, scores, effects, paths,
                                                                   speech, settings});
    model.setFaceSource(&photos);
    auto *window = new BoardWindow(model, dialogs, paths, decoder);
    window->resize(1266, 891);
    window->show();
    PaintNote paints(speech);
    for (QLabel *face : window->findChildren<QLabel *>())
        if (face->objectName().startsWith(QLatin1String("imgSmileyB")))
            face->installEventFilter(&paints);
    QObject::connect(&model, &BoardModel::phaseChanged, [&](BoardModel::Phase phase) {
        if (phase == BoardModel::Phase::Asking)
            speech.note(QStringLiteral("Asking"));
    });
    voice.prepare(longNames + QStringList{QStringLiteral("Wie was dit?")});
    voice.waitUntilPrepared();
    loudness::pump(500);

    events.clear();
    const qint64 start = clock.elapsed();
    const qint64 startBytes = QFileInfo(raw).size();
    paints.armed = true;
    model.start();
    while (model.phase() != BoardModel::Phase::Asking && clock.elapsed() - start < 60000) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    loudness::pump(2500);  // the question, heard
    window->hide();

    // The capture from the start on, and each prepared text's voiced length.
    QFile file(raw);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(startBytes - startBytes % (2 * channels)))
        return 1;
    const QByteArray bytes = file.readAll();
    const auto *samples = reinterpret_cast<const std::int16_t *>(bytes.constData());
    const std::size_t frames = std::size_t(bytes.size()) / sizeof(std::int16_t) / std::size_t(channels);
    const std::vector<double> heard = loudness::envelope(samples, frames, channels, rate, kWindowMs);
    const auto windowOf = [&](qint64 rawBytes) {
        return std::size_t(std::max<qint64>(0, rawBytes - startBytes)) / std::size_t(2 * channels)
            / (std::size_t(rate) * kWindowMs / 1000);
    };

    std::printf("tempo %s, six faces; times in ms after \"Starten\"\n", qPrintable(tempoName));
    std::vector<const Event *> said;
    qint64 painted = -1;
    qint64 asked = -1;
    for (const Event &event : events) {
        std::printf("  %6lld  %s\n", static_cast<long long>(event.ms - start), qPrintable(event.what));
        if (event.what.startsWith(QLatin1String("say:")) || event.what == QLatin1String("stop"))
            said.push_back(&event);
        if (event.what == QLatin1String("painted") && painted < 0)
            painted = event.ms - start;
        if (event.what == QLatin1String("Asking"))
            asked = event.ms - start;
    }
    // Where each text's sound begins in the capture: its clip's first half second laid over the
    // capture where the text was said, give or take the device's buffering, at the best match.
    struct Heard
    {
        QString text;
        qint64 saidMs = 0;
        std::size_t onset = 0;  // window of the capture where the clip's first window lies
        std::vector<double> clip;
    };
    std::vector<Heard> texts;
    for (const Event *event : said) {
        if (!event->what.startsWith(QLatin1String("say:")))
            continue;
        Heard text{event->what.mid(4), event->ms - start, 0, {}};
        const std::vector<std::int16_t> clip = voice.preparedSamples(text.text);
        text.clip = loudness::envelope(clip.data(), clip.size(), 1, voice.sampleRate(), kWindowMs);
        const std::size_t expected = windowOf(event->rawBytes);
        const std::size_t span = std::min<std::size_t>(text.clip.size(), 500 / kWindowMs);
        double best = -1;
        for (std::size_t at = expected > 40 ? expected - 40 : 0; at <= expected + 40 && at + span <= heard.size(); ++at) {
            double ab = 0, aa = 0, bb = 0;
            for (std::size_t k = 0; k < span; ++k) {
                ab += heard[at + k] * text.clip[k];
                aa += heard[at + k] * heard[at + k];
                bb += text.clip[k] * text.clip[k];
            }
            const double likeness = aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
            if (likeness > best) {
                best = likeness;
                text.onset = at;
            }
        }
        texts.push_back(std::move(text));
    }
    // A text is heard from its first voiced window until its last, unless the next text starts first;
    // one followed by "stop" is heard until the capture falls silent.
    std::printf("\n%-22s %8s %8s %8s\n", "name", "said at", "heard", "whole");
    int cut = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Heard &text = texts[i];
        const auto [first, last] = voiced(text.clip, 0, text.clip.size());
        const std::size_t ends = i + 1 < texts.size() ? std::min(text.onset + last, texts[i + 1].onset) : text.onset + last;
        const auto [heardFirst, heardLast] = voiced(heard, text.onset + first, ends);
        const qint64 heardMs = qint64(heardLast - heardFirst) * kWindowMs;
        const qint64 whole = qint64(last - first) * kWindowMs;
        const bool cutOff = heardMs + 3 * kWindowMs < whole;
        cut += cutOff ? 1 : 0;
        std::printf("%-22s %8lld %8lld %8lld%s\n", qPrintable(text.text), static_cast<long long>(text.saidMs),
                    static_cast<long long>(heardMs), static_cast<long long>(whole), cutOff ? "  cut off" : "");
    }
    std::printf("\nfaces painted %lld ms after the start; memorise phase %lld ms from the start, %lld ms from the "
                "painting; %d name(s) cut off\n",
                static_cast<long long>(painted), static_cast<long long>(asked),
                static_cast<long long>(asked - painted), cut);
    delete window;
    return 0;
}
