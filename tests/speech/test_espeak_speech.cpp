/*
 * Runs the real EspeakSpeech through an AudioDevice on SDL's disk driver, so everything played is
 * written to a raw file in a temporary folder. One device and one speech object are built in
 * initTestCase and shared by every test. The tests check how long and how loud a prepared name is,
 * the single warning for text that yields no sound, music volume while speaking, and that a board
 * turn's names come out in place order. For the last check, the captured file is cut into loudness
 * curves and bursts, and each burst is matched against the curve of every prepared name clip.
 */
#include "game/BoardModel.h"
#include "game/GameSession.h"
#include "random/DistinctDraw.h"
#include "scores/ScoreStore.h"
#include "sound/AudioDevice.h"
#include "sound/EffectPlayer.h"
#include "speech/EspeakSpeech.h"

#include "support/GameFakes.h"
#include "support/StderrCapture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <SDL_mixer.h>

#include <cmath>
#include <memory>

namespace {

// Length in milliseconds of one loudness window. It also sets how finely gaps between names are
// measured.
constexpr int kWindowMs = 20;

// Mean loudness of each 20 ms of a mono or interleaved signal (first channel only).
std::vector<double> envelope(const std::int16_t *samples, std::size_t frames, int channels, int rate)
{
    // At 22050 Hz a window is 22050*20/1000 = 441 frames. A trailing part shorter than one window
    // is left out.
    const std::size_t window = std::size_t(rate) * kWindowMs / 1000;
    std::vector<double> result;
    for (std::size_t start = 0; start + window <= frames; start += window) {
        double sum = 0;
        for (std::size_t i = start; i < start + window; ++i)
            sum += std::abs(double(samples[i * std::size_t(channels)]));
        result.push_back(sum / double(window));
    }
    return result;
}

// How alike two loudness curves are, from 0 to 1: their shapes and their lengths.
double likeness(const std::vector<double> &a, const std::vector<double> &b)
{
    // Cosine similarity over the shared length, scaled by the shorter-to-longer length ratio.
    // Example: if a equals the first 50 windows of a 100-window b, the cosine is 1 and the result
    // is 1*50/100 = 0.5.
    const std::size_t n = std::min(a.size(), b.size());
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        ab += a[i] * b[i];
        aa += a[i] * a[i];
        bb += b[i] * b[i];
    }
    // A silent curve has no shape to compare, so it counts as not alike and the division by zero
    // is avoided.
    if (aa == 0 || bb == 0)
        return 0;
    return ab / std::sqrt(aa * bb) * double(n) / double(std::max(a.size(), b.size()));
}

// The stretches of sound in a loudness curve, split at silences of at least `gapWindows`.
std::vector<std::vector<double>> bursts(const std::vector<double> &curve, double threshold, std::size_t gapWindows)
{
    // A burst runs from its first loud window to the last loud window before gapWindows quiet
    // windows in a row. Trailing quiet is not part of it. Example: with a gap of 10, five loud,
    // three quiet, two loud and then ten quiet windows give one burst of ten windows.
    std::vector<std::vector<double>> found;
    std::size_t i = 0;
    while (i < curve.size()) {
        if (curve[i] <= threshold) {
            ++i;
            continue;
        }
        std::size_t end = i;
        std::size_t quiet = 0;
        // The scan also stops at the curve's end, so a burst that runs to the end closes there.
        for (std::size_t j = i; j < curve.size() && quiet < gapWindows; ++j) {
            if (curve[j] > threshold) {
                end = j;
                quiet = 0;
            } else {
                ++quiet;
            }
        }
        found.emplace_back(curve.begin() + std::ptrdiff_t(i), curve.begin() + std::ptrdiff_t(end) + 1);
        // Resumes just after the burst's last loud window. The outer loop then skips the quiet
        // that followed.
        i = end + 1;
    }
    return found;
}

} // namespace

// The real Dutch voice, heard through SDL's disk driver.
class TestEspeakSpeech : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Shared across all tests and created in initTestCase, after the environment points SDL at the
    // disk file.
    std::unique_ptr<AudioDevice> m_device;
    std::unique_ptr<EspeakSpeech> m_speech;

    // The raw file the disk driver keeps appending played audio to.
    QString output() const { return m_dir.filePath(QStringLiteral("uit.raw")); }
    // Polls for up to 10 s. It returns false if speech is still going by then.
    bool waitUntilSilent() { return QTest::qWaitFor([this] { return !m_speech->speaking(); }, 10000); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // These variables must be set before the device opens, because SDL picks its driver when
        // audio starts.
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(output()));
        m_device = std::make_unique<AudioDevice>(QByteArray{});  // disk or nothing
        QVERIFY(m_device->ensureOpen());
        m_speech = std::make_unique<EspeakSpeech>(*m_device);
    }
    void cleanupTestCase()
    {
        // The speech object goes first because it was built on a reference to the device.
        m_speech.reset();
        m_device.reset();
    }

    void sanderIsSpokenInAPlausibleTime()
    {
        // The clip is measured as mono samples at sampleRate(). A peak above 8000 is about a
        // quarter of the 16-bit range.
        m_speech->prepare({QStringLiteral("Sander")});
        m_speech->waitUntilPrepared();
        const std::vector<std::int16_t> samples = m_speech->preparedSamples(QStringLiteral("Sander"));
        QVERIFY(m_speech->sampleRate() > 0);
        const double seconds = double(samples.size()) / m_speech->sampleRate();
        qInfo("\"Sander\": %.2f s", seconds);
        QVERIFY2(seconds >= 0.3 && seconds <= 1.5, qPrintable(QString::number(seconds)));
        int peak = 0;
        for (std::int16_t s : samples)
            peak = std::max(peak, std::abs(int(s)));
        QVERIFY(peak > 8000);  // clearly heard, not a whisper
    }

    // A name of only zero-width joiners gives no sound: said once, as what it is, and speech goes
    // on (it used to report "geen spraak mogelijk", hiding any later failure).
    void aTextWithoutSoundIsToldOnceAndSpeechGoesOn()
    {
        // The three texts are prepared while stderr is captured. Exactly one line with this fixed
        // start and end must appear, and the name after them must still get samples.
        StderrCapture err;
        m_speech->prepare({QStringLiteral("\u200d\u200d\u200d"), QStringLiteral("\u200b"), QStringLiteral("Sander")});
        m_speech->waitUntilPrepared();
        const QStringList lines = err.lines();
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].startsWith(QStringLiteral("smoeltjes: \"")) && lines[0].endsWith(QStringLiteral("gaf geen klank")),
                 qPrintable(lines[0]));
        QVERIFY(!m_speech->preparedSamples(QStringLiteral("Sander")).empty());
    }

    void theMusicIsTurnedDownWhileSomeoneSpeaks()
    {
        // Music is set to full volume so the lowered level is exactly
        // MIX_MAX_VOLUME*duckedMusicPercent/100 in integer arithmetic. Passing -1 to
        // Mix_VolumeMusic only reads the level.
        Mix_VolumeMusic(MIX_MAX_VOLUME);
        m_speech->say(QStringLiteral("Sander"));
        QVERIFY(m_speech->speaking());
        QCOMPARE(Mix_VolumeMusic(-1), MIX_MAX_VOLUME * EspeakSpeech::duckedMusicPercent / 100);
        // Lowering twice would leave the percentage applied to itself.
        m_speech->say(QStringLiteral("Sander"));  // cut off and said again: still turned down once
        QCOMPARE(Mix_VolumeMusic(-1), MIX_MAX_VOLUME * EspeakSpeech::duckedMusicPercent / 100);
        m_speech->stop();
        QVERIFY(!m_speech->speaking());
        // The volume is restored both after stop and after speech runs to its end on its own.
        QCOMPARE(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
        m_speech->say(QStringLiteral("Sander"));
        QVERIFY(waitUntilSilent());
        QCOMPARE(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    }

    // A real BoardModel with fakes and a fixed draw of 0.37, so the same names come up on every
    // run. The start-up speech is waited out, plus 200 ms, so that from marks where the file ends
    // before the turn begins.
    void aTurnIsHeardNameByNameInPlaceOrder()
    {
        QTemporaryDir folder;
        GameSession session;
        DistinctDraw draw([] { return 0.37; });
        FixedChoice choice;
        ScoreStore scores(folder.filePath(QStringLiteral("scores1.dat")));
        SilentEffectPlayer effects;
        BoardModel board(BoardConfig::fourFaces(),
                         BoardModel::Services{session, draw, choice, scores, effects, AppPaths(folder.path()), *m_speech});
        board.startUp();
        m_speech->waitUntilPrepared();
        QVERIFY(waitUntilSilent());
        QTest::qWait(200);
        const qint64 from = QFileInfo(output()).size();

        board.start();
        QStringList names;
        // Each place must be the one spoken, and already speaking right after start or nameTick.
        // The 300 ms pause is longer than the 200 ms gap that bursts splits on, so each name
        // becomes its own burst.
        for (int place = 0; place < 4; ++place) {
            QCOMPARE(board.spokenPlace(), place);
            names.append(board.place(place).name);
            QVERIFY(m_speech->speaking());  // ready before it was asked for
            QVERIFY(waitUntilSilent());
            QTest::qWait(300);  // a clear silence between two names
            board.nameTick();
        }
        QTest::qWait(100);

        QFile file(output());
        QVERIFY(file.open(QIODevice::ReadOnly));
        file.seek(from);
        const QByteArray raw = file.readAll();
        int rate = 0;
        Uint16 format = 0;
        int channels = 0;
        // Mix_QuerySpec returns 0 when no audio is open. Native signed 16-bit is required for
        // reading the bytes as int16_t.
        QVERIFY(Mix_QuerySpec(&rate, &format, &channels) != 0);
        QCOMPARE(format, Uint16(AUDIO_S16SYS));
        const auto *captured = reinterpret_cast<const std::int16_t *>(raw.constData());
        // Example: 88200 bytes in stereo make 88200/2/2 = 22050 frames.
        const std::size_t frames = std::size_t(raw.size()) / sizeof(std::int16_t) / std::size_t(channels);
        // The threshold is a mean absolute amplitude of 200. The gap is 200/20 = 10 windows, which
        // is 200 ms.
        const auto heard = bursts(envelope(captured, frames, channels, rate), 200, 200 / kWindowMs);
        QCOMPARE(heard.size(), std::size_t(4));

        for (std::size_t k = 0; k < heard.size(); ++k) {
            int best = -1;
            double bestLikeness = 0;
            // Every name's prepared clip must itself form exactly one burst. The k-th heard burst
            // must be most like the k-th place's name, by a likeness above 0.8.
            for (int j = 0; j < names.size(); ++j) {
                const std::vector<std::int16_t> clip = m_speech->preparedSamples(names[j]);
                const auto clipBursts = bursts(envelope(clip.data(), clip.size(), 1, m_speech->sampleRate()), 200, 200 / kWindowMs);
                QCOMPARE(clipBursts.size(), std::size_t(1));
                const double alike = likeness(heard[k], clipBursts[0]);
                if (alike > bestLikeness) {
                    bestLikeness = alike;
                    best = j;
                }
            }
            // If no clip scored above 0, best stays -1, value() gives an empty name, and the
            // QCOMPARE below fails.
            qInfo("sound %zu is most like \"%s\" (%.2f)", k, qPrintable(names.value(best)), bestLikeness);
            QCOMPARE(best, int(k));
            QVERIFY(bestLikeness > 0.8);
        }
    }
};

QTEST_GUILESS_MAIN(TestEspeakSpeech)
#include "test_espeak_speech.moc"
