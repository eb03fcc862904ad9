#include "audio/AudioDevice.h"
#include "audio/EspeakSpeech.h"
#include "audio/SdlMusicPlayer.h"
#include "audio/SoundLayer.h"
#include "game/BoardModel.h"
#include "game/GameSession.h"
#include "game/NameTables.h"
#include "random/DistinctDraw.h"
#include "scores/ScoreStore.h"
#include "sound/EffectPlayer.h"
#include "sound/SoundEffects.h"
#include "sound/WaveFile.h"
#include "audio/RecordedName.h"

#include "support/GameFakes.h"
#include "support/Loudness.h"
#include "support/MusicLevel.h"
#include "support/SoundFixtures.h"
#include "support/StderrCapture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr int kWindowMs = 20;


// The stretches of sound in a loudness curve, split at silences of at least `gapWindows`.
std::vector<std::vector<double>> bursts(const std::vector<double> &curve, double threshold, std::size_t gapWindows)
{
    std::vector<std::vector<double>> found;
    std::size_t i = 0;
    while (i < curve.size()) {
        if (curve[i] <= threshold) {
            ++i;
            continue;
        }
        std::size_t end = i;
        std::size_t quiet = 0;
        for (std::size_t j = i; j < curve.size() && quiet < gapWindows; ++j) {
            if (curve[j] > threshold) {
                end = j;
                quiet = 0;
            } else {
                ++quiet;
            }
        }
        found.emplace_back(curve.begin() + std::ptrdiff_t(i), curve.begin() + std::ptrdiff_t(end) + 1);
        i = end + 1;
    }
    return found;
}

// The span of a loudness curve from its first sound to its last.
std::vector<double> sounding(const std::vector<double> &curve, double threshold)
{
    const auto loud = [threshold](double level) { return level > threshold; };
    const auto first = std::find_if(curve.begin(), curve.end(), loud);
    if (first == curve.end())
        return {};
    const auto last = std::find_if(curve.rbegin(), curve.rend(), loud).base();
    return {first, last};
}

// The loudness (root mean square) of the first channel of the windows of a capture that sound.
double soundingRms(const std::vector<double> &rmsCurve, double threshold)
{
    double sum = 0;
    std::size_t n = 0;
    for (const double level : rmsCurve) {
        if (level > threshold) {
            sum += level * level;
            ++n;
        }
    }
    return n ? std::sqrt(sum / double(n)) : 0;
}

// A parent saying a name, as the microphone heard it: a quarter second of room noise, a second of
// a voice-like sound in two syllables (quieter than the game's voice), room noise again.
RecordedTake recordedEmma()
{
    RecordedTake take{{}, 44100};
    unsigned noise = 7;
    const auto hiss = [&noise] {
        noise = noise * 1103515245u + 12345u;
        return double(int((noise >> 16) & 0x7f) - 64);
    };
    for (int i = 0; i < 11025; ++i)
        take.samples.push_back(std::int16_t(hiss()));
    for (int i = 0; i < 44100; ++i) {
        const double t = i / 44100.0;
        const double syllables = std::pow(std::sin(std::numbers::pi * 2 * t), 2) * (t < 0.5 ? 1.0 : 0.6);
        take.samples.push_back(std::int16_t(std::lround(2500 * syllables * std::sin(2 * std::numbers::pi * 180 * t) + hiss())));
    }
    for (int i = 0; i < 11025; ++i)
        take.samples.push_back(std::int16_t(hiss()));
    return take;
}

// A school's worth of whole names, each a different text.
QStringList twoHundredNames()
{
    const QStringList surnames = {"de Vries", "Jansen", "Bakker", "Visser", "Smit",
                                  "Meijer", "de Boer", "Mulder", "de Groot", "Bos",
                                  "Vos", "Peters", "Hendriks", "Dekker", "Brouwer"};
    QStringList names;
    for (const QString &surname : surnames)
        for (int face = 0; face < NameTables::faceCount && names.size() < 200; ++face)
            names.append(NameTables::geefNaam(1, face) + u' ' + surname);
    return names;
}

} // namespace

// The real Dutch voice, heard through SDL's disk driver.
class TestEspeakSpeech : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<AudioDevice> m_device;
    std::unique_ptr<EspeakSpeech> m_speech;

    QString output() const { return m_dir.filePath(QStringLiteral("uit.raw")); }
    bool waitUntilSilent() { return QTest::qWaitFor([this] { return !m_speech->speaking(); }, 10000); }

    // The loudness of everything written to the output from `from` on.
    // espeak-ng's synthesis of a text differs a little from one time to the next.
    bool sameSound(const std::vector<std::int16_t> &a, const std::vector<std::int16_t> &b) const
    {
        const int rate = m_speech->sampleRate();
        return loudness::likeness(loudness::envelope(a.data(), a.size(), 1, rate, kWindowMs),
                        loudness::envelope(b.data(), b.size(), 1, rate, kWindowMs)) > 0.8;
    }

    std::vector<double> heardSince(qint64 from, bool rootMeanSquare = false)
    {
        QFile file(output());
        if (!file.open(QIODevice::ReadOnly) || !file.seek(from))
            return {};
        const QByteArray raw = file.readAll();
        int rate = 0;
        Uint16 format = 0;
        int channels = 0;
        if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS)
            return {};
        const auto *captured = reinterpret_cast<const std::int16_t *>(raw.constData());
        const std::size_t frames = std::size_t(raw.size()) / sizeof(std::int16_t) / std::size_t(channels);
        if (!rootMeanSquare)
            return loudness::envelope(captured, frames, channels, rate, kWindowMs);
        std::vector<double> levels;
        const std::size_t window = std::size_t(rate) * kWindowMs / 1000;
        for (std::size_t start = 0; start + window <= frames; start += window) {
            double sum = 0;
            for (std::size_t i = start; i < start + window; ++i)
                sum += double(captured[i * std::size_t(channels)]) * captured[i * std::size_t(channels)];
            levels.push_back(std::sqrt(sum / double(window)));
        }
        return levels;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(output()));
        m_device = std::make_unique<AudioDevice>(QByteArray{});  // disk or nothing
        QVERIFY(m_device->ensureOpen());
        m_speech = std::make_unique<EspeakSpeech>(*m_device);
    }
    void cleanupTestCase()
    {
        m_speech.reset();
        m_device.reset();
    }

    void sanderIsSpokenInAPlausibleTime()
    {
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
    // on (it used to be told as "geen spraak mogelijk", hiding any later failure).
    void aTextWithoutSoundIsToldOnceAndSpeechGoesOn()
    {
        StderrCapture err;
        m_speech->prepare({QStringLiteral("\u200d\u200d\u200d"), QStringLiteral("\u200b"), QStringLiteral("Sander")});
        m_speech->waitUntilPrepared();
        const QStringList lines = err.lines();
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].startsWith(QStringLiteral("smoeltjes: \"")) && lines[0].endsWith(QStringLiteral("gaf geen klank")),
                 qPrintable(lines[0]));
        QVERIFY(!m_speech->preparedSamples(QStringLiteral("Sander")).empty());
    }

    void speakingLastsFromSayUntilTheTextIsHeardToItsEnd()
    {
        QVERIFY(!m_speech->speaking());
        const QString text = QStringLiteral("Dit was nog niet klaar");
        QElapsedTimer clock;
        clock.start();
        m_speech->say(text);
        QVERIFY(m_speech->speaking());  // while it is being synthesised too
        QVERIFY(waitUntilSilent());
        const qint64 took = clock.elapsed();
        const qint64 length = qint64(m_speech->preparedSamples(text).size()) * 1000 / m_speech->sampleRate();
        qInfo("speaking for %lld ms, the text lasts %lld ms", took, length);
        // SDL's disk driver sleeps 23 ms for each 23.2 ms block, so it runs a little fast.
        QVERIFY(length > 500 && took >= length * 95 / 100);

        m_speech->say(text);
        QVERIFY(m_speech->speaking());
        m_speech->stop();
        QVERIFY(!m_speech->speaking());
    }

    // Heard in the capture: the music (a pilot tone, far above anything the voice has) fades down
    // before the first text, stays down between held texts, and fades back after the last.
    void theMusicFadesDownOnceForTheTextsAndBackAfterTheLast_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("held");
        QTest::newRow("three names in a row, held") << QStringList{"Sander", "Fenna", "Kemal"} << true;
        QTest::newRow("the question alone") << QStringList{Spoken::question()} << false;
    }
    void theMusicFadesDownOnceForTheTextsAndBackAfterTheLast()
    {
        if (SdlMusicPlayer::soundFontPath().isEmpty())
            QSKIP("no soundfont: the music player plays nothing");
        QFETCH(QStringList, texts);
        QFETCH(bool, held);
        m_speech->prepare(texts);
        m_speech->waitUntilPrepared();
        QVERIFY(waitUntilSilent());
        const QString tune = m_dir.filePath(QStringLiteral("pilot.wav"));
        QVERIFY(fixtures::writeFile(tune, musiclevel::pilotTune(12)));
        SdlMusicPlayer music(*m_device);
        music.setFile(tune);
        music.setPlayCount(1);
        music.play();
        QTest::qWait(300);
        const qint64 from = QFileInfo(output()).size();
        QTest::qWait(200);  // the full level, before anything is said

        if (held)
            m_speech->holdMusicDown(true);
        for (const QString &text : texts) {
            m_speech->say(text);
            QVERIFY(waitUntilSilent());
            QTest::qWait(250);  // a gap between two texts, where the music must not come up
        }
        if (held)
            m_speech->holdMusicDown(false);
        QTest::qWait(600);
        // Only what was written while the music played: a busy machine writes more after the stop,
        // and the music falling silent there is no dip.
        const qint64 until = QFileInfo(output()).size();
        music.stop();

        int rate = 0;
        Uint16 format = 0;
        int channels = 0;
        QVERIFY(Mix_QuerySpec(&rate, &format, &channels) != 0);
        QCOMPARE(rate, musiclevel::kPilotRate);
        std::vector<double> samples = musiclevel::firstChannel(output(), from, channels);
        samples.resize(std::min(samples.size(), std::size_t((until - from) / (2 * channels))));
        const musiclevel::Levels heard = musiclevel::levels(samples);
        const double full = musiclevel::fullLevel(heard.music);
        QVERIFY2(full > 4000, qPrintable(QString::number(full)));
        const auto dips = musiclevel::dips(heard.music, full, SoundLayer::duckedMusicLevel);
        const auto spoken = musiclevel::heard(heard.other, 300, std::size_t(120 / musiclevel::kWindowMs));
        for (const auto &dip : dips)
            qInfo("music down in %.0f ms at %.0f ms, back up in %.0f ms at %.0f ms", dip.fallMs(),
                  double(dip.fallFrom) * musiclevel::kWindowMs, dip.riseMs(), double(dip.upFrom) * musiclevel::kWindowMs);
        for (const auto &[first, last] : spoken)
            qInfo("voice from %.0f to %.0f ms", double(first) * musiclevel::kWindowMs, double(last + 1) * musiclevel::kWindowMs);

        QCOMPARE(dips.size(), std::size_t(1));
        const musiclevel::Dip dip = dips.front();
        QVERIFY(dip.back);
        QCOMPARE(spoken.size(), std::size_t(texts.size()));
        // A fade, not a step; measured between 3 % from either end, a little shorter than it lasts.
        QVERIFY(dip.fallMs() >= 0.6 * SoundLayer::fadeDownMs && dip.fallMs() <= 1.3 * SoundLayer::fadeDownMs);
        QVERIFY(dip.riseMs() >= 0.6 * SoundLayer::fadeUpMs && dip.riseMs() <= 1.3 * SoundLayer::fadeUpMs);
        // Heard over music that is down already, and down until the last text has ended.
        QVERIFY(spoken.front().first + 1 >= dip.downFrom);
        QVERIFY(spoken.back().second < dip.upFrom + 1);
        // Alone, a text lets the music come back as soon as it ends (its soft last sounds and the
        // fade's gentle start lie within the margins).
        if (!held)
            QVERIFY(dip.upFrom <= spoken.back().second + 1 + std::size_t(100 / musiclevel::kWindowMs));
    }

    void aTurnIsHeardNameByNameInPlaceOrder()
    {
        QTemporaryDir folder;
        GameSession session;
        DistinctDraw draw([] { return 0.37; });
        FixedChoice choice;
        ScoreStore scores(folder.filePath(QStringLiteral("scores1.dat")));
        SilentSoundEffects effects;
        PlaySettingsStore settings(AppPaths(folder.path()).settingsFile());
        BoardModel board(BoardConfig::fourFaces(), BoardModel::Services{session, draw, choice, scores, effects,
                                                                        AppPaths(folder.path()), *m_speech, settings});
        board.startUp();
        m_speech->waitUntilPrepared();
        QVERIFY(waitUntilSilent());
        QTest::qWait(200);
        const qint64 from = QFileInfo(output()).size();

        board.start();
        board.facesShown();
        QStringList names;
        for (int place = 0; place < 4; ++place) {
            QCOMPARE(board.spokenPlace(), place);
            names.append(board.place(place).name);
            QVERIFY(m_speech->speaking());  // ready before it was asked for
            QVERIFY(waitUntilSilent());
            QTest::qWait(300);  // a clear silence between two names
            // As the names' timer looks: the next name comes a step after this one began.
            QTRY_VERIFY_WITH_TIMEOUT((board.nameTick(), board.spokenPlace() != place), 3000);
        }
        QTest::qWait(100);

        QFile file(output());
        QVERIFY(file.open(QIODevice::ReadOnly));
        file.seek(from);
        const QByteArray raw = file.readAll();
        int rate = 0;
        Uint16 format = 0;
        int channels = 0;
        QVERIFY(Mix_QuerySpec(&rate, &format, &channels) != 0);
        QCOMPARE(format, Uint16(AUDIO_S16SYS));
        const auto *captured = reinterpret_cast<const std::int16_t *>(raw.constData());
        const std::size_t frames = std::size_t(raw.size()) / sizeof(std::int16_t) / std::size_t(channels);
        const auto heard = bursts(loudness::envelope(captured, frames, channels, rate, kWindowMs), 200, 200 / kWindowMs);
        QCOMPARE(heard.size(), std::size_t(4));

        for (std::size_t k = 0; k < heard.size(); ++k) {
            int best = -1;
            double bestLikeness = 0;
            for (int j = 0; j < names.size(); ++j) {
                const std::vector<std::int16_t> clip = m_speech->preparedSamples(names[j]);
                const auto clipBursts = bursts(loudness::envelope(clip.data(), clip.size(), 1, m_speech->sampleRate(), kWindowMs), 200, 200 / kWindowMs);
                QCOMPARE(clipBursts.size(), std::size_t(1));
                const double alike = loudness::likeness(heard[k], clipBursts[0]);
                if (alike > bestLikeness) {
                    bestLikeness = alike;
                    best = j;
                }
            }
            qInfo("sound %zu is most like \"%s\" (%.2f)", k, qPrintable(names.value(best)), bestLikeness);
            QCOMPARE(best, int(k));
            QVERIFY(bestLikeness > 0.8);
        }
    }

    // A name someone recorded is heard instead of the voice's: alone, as the same sound as the file
    // (trimmed), as loud as the voice; at the end of the verdict, after the voice's words; and
    // the board waits on it as on the voice. A damaged recording leaves the name to the voice.
    void aRecordedNameIsHeardInPlaceOfTheVoiceAsLoudAsIt()
    {
        const QString emma = QStringLiteral("Emma");
        const QString verdict = Spoken::right(emma);
        m_speech->prepare({emma, verdict, QStringLiteral("Kemal")});
        m_speech->waitUntilPrepared();
        const std::vector<std::int16_t> voiceEmma = m_speech->preparedSamples(emma);
        const std::vector<std::int16_t> voiceKemal = m_speech->preparedSamples(QStringLiteral("Kemal"));
        QVERIFY(waitUntilSilent());
        QTest::qWait(200);
        qint64 from = QFileInfo(output()).size();
        m_speech->say(emma);
        QVERIFY(waitUntilSilent());
        QTest::qWait(100);
        const std::vector<double> voiceHeard = heardSince(from, true);

        const RecordedTake take = recordedEmma();
        const QString recording = m_dir.filePath(QStringLiteral("Emma.wav"));
        QCOMPARE(WaveFile::save(recording, take), WaveFile::Saved::Done);
        const QString damaged = m_dir.filePath(QStringLiteral("Kemal.mp3"));
        QVERIFY(fixtures::writeFile(damaged, QByteArray("ID3\x04\0\0\0\0\0\x10") + QByteArray(3000, '\xff')));
        StderrCapture err;
        m_speech->useRecordings({{emma, recording}, {QStringLiteral("Kemal"), damaged}});
        m_speech->prepare({emma, verdict, QStringLiteral("Kemal")});
        m_speech->waitUntilPrepared();
        QVERIFY(sameSound(m_speech->preparedSamples(QStringLiteral("Kemal")), voiceKemal));
        QCOMPARE(err.lines().size(), 1);
        QVERIFY2(err.lines()[0].contains(QStringLiteral("Kemal.mp3 niet te gebruiken")), qPrintable(err.lines()[0]));

        const std::vector<std::int16_t> clip = m_speech->preparedSamples(emma);
        const double clipSeconds = double(clip.size()) / m_speech->sampleRate();
        QVERIFY2(clipSeconds > 0.8 && clipSeconds < 1.1, qPrintable(QString::number(clipSeconds)));  // the noise gone
        const std::vector<std::int16_t> sentence = m_speech->preparedSamples(verdict);
        QVERIFY(sentence.size() > clip.size() + std::size_t(m_speech->sampleRate()) / 2);
        QVERIFY(sameSound(clip, std::vector<std::int16_t>(sentence.end() - std::ptrdiff_t(clip.size()), sentence.end())));

        QVERIFY(waitUntilSilent());
        QTest::qWait(200);
        from = QFileInfo(output()).size();
        QElapsedTimer clock;
        clock.start();
        m_speech->say(emma);
        QVERIFY(waitUntilSilent());
        const qint64 spokeFor = clock.elapsed();
        QTest::qWait(100);
        const std::vector<double> heard = sounding(heardSince(from), 200);
        std::vector<std::int16_t> source = take.samples;
        RecordedName::trimSilence(source, take.sampleRate);
        const auto expected = sounding(loudness::envelope(source.data(), source.size(), 1, take.sampleRate, kWindowMs), 0);
        const double alike = loudness::likeness(heard, expected);
        const double voiceRms = soundingRms(voiceHeard, 300);
        const double recordedRms = soundingRms(heardSince(from, true), 300);
        qInfo("recorded \"Emma\": speaking for %lld ms, %zu windows heard against %zu in the file, likeness %.2f; "
              "loudness %.0f against the voice's %.0f (%+.1f dB), %.0f against %.0f in the samples",
              spokeFor, heard.size(), expected.size(), alike, recordedRms, voiceRms, 20 * std::log10(recordedRms / voiceRms),
              RecordedName::rms(clip), RecordedName::rms(voiceEmma));
        QVERIFY(alike > 0.85);
        QVERIFY(spokeFor >= 900);  // speaking() held while the recording played
        QVERIFY(std::abs(20 * std::log10(recordedRms / voiceRms)) < 3);

        m_speech->useRecordings({});
        m_speech->prepare({emma});
        m_speech->waitUntilPrepared();
        QVERIFY(sameSound(m_speech->preparedSamples(emma), voiceEmma));
    }

    // A class's photos prepare far more speech than is kept; the sentence asked for after them is
    // still heard whole, however much was dropped to make room.
    void aSentenceIsSaidWholeAfterTwoHundredNamesArePrepared()
    {
        const QStringList names = twoHundredNames();
        QCOMPARE(names.size(), 200);
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 200);
        m_speech->prepare(names);
        m_speech->waitUntilPrepared();
        QVERIFY(waitUntilSilent());
        QTest::qWait(200);
        const qint64 from = QFileInfo(output()).size();

        const QString sentence = Spoken::right(QStringLiteral("Emma"));
        m_speech->say(sentence);
        QVERIFY(QTest::qWaitFor([this] { return m_speech->speaking(); }, 10000));
        QVERIFY(waitUntilSilent());
        QTest::qWait(100);

        const std::vector<std::int16_t> clip = m_speech->preparedSamples(sentence);
        QVERIFY(!clip.empty());
        const auto said = sounding(loudness::envelope(clip.data(), clip.size(), 1, m_speech->sampleRate(), kWindowMs), 200);
        const auto heard = sounding(heardSince(from), 200);
        qInfo("\"%s\": %zu of %zu windows heard", qPrintable(sentence), heard.size(), said.size());
        QVERIFY(loudness::likeness(heard, said) > 0.8);
        QVERIFY(!m_speech->preparedSamples(names.last()).empty());  // the names prepared last stay
    }
};

QTEST_GUILESS_MAIN(TestEspeakSpeech)
#include "test_espeak_speech.moc"
