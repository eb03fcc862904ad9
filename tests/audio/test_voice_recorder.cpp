/*
 * Records a name through SDL's disk driver fed from a synthesised file. The recording is then
 * followed through being saved beside a photo, found by a folder scan and played in place of the
 * espeak voice. The microphone and output files are set through environment variables in
 * initTestCase, before the shared AudioDevice opens; each test then points SDL_DISKAUDIOFILEIN at
 * its own input before making a recorder. Playback is judged by comparing trimmed loudness
 * envelopes of what was written out against what was said, and by the clip's loudness relative to
 * the voice. Saving is checked for whole-file writes and for read-only or missing folders.
 */
#include "audio/AudioDevice.h"
#include "audio/EspeakSpeech.h"
#include "audio/RecordedName.h"
#include "audio/SdlVoiceRecorder.h"
#include "photos/PhotoRecording.h"
#include "photos/PhotoSet.h"
#include "sound/WaveFile.h"

#include "support/AsOrdinaryUser.h"
#include "support/Loudness.h"
#include "support/SoundFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <SDL_mixer.h>

#include <unistd.h>

#include <cmath>
#include <numbers>

namespace {

// Length of each loudness-envelope window in milliseconds, used for both the heard and the said
// sound.
constexpr int kWindowMs = 20;

// What the microphone hears, as SDL's disk driver reads it: a quarter second of room noise, a
// name in two syllables, room noise again; 16-bit mono at the rate the recorder asks for.
std::vector<std::int16_t> saidIntoTheMicrophone()
{
    // The samples are rate/4 of noise, then rate of name, then rate/2 of noise: 1.75 seconds in
    // all.
    const int rate = SdlVoiceRecorder::wantedRate;
    std::vector<std::int16_t> samples;
    // A fixed seed means each call gives identical samples, which lets the tests compare a
    // recording against a fresh call.
    unsigned noise = 11;
    const auto hiss = [&noise] {
        // A linear congruential step. Bits 16 to 22 of the state give 0..127, which is shifted to
        // -64..63.
        noise = noise * 1103515245u + 12345u;
        return double(int((noise >> 16) & 0x7f) - 64);
    };
    for (int i = 0; i < rate / 4; ++i)
        samples.push_back(std::int16_t(hiss()));
    for (int i = 0; i < rate; ++i) {
        const double t = double(i) / rate;
        // sin² of 2πt is zero at t = 0, 0.5 and 1, so the second holds two humps, the first scaled
        // to 0.7. At t = 0.25 the envelope is 0.7 and the 150 Hz tone peaks near 4200 before hiss.
        const double syllables = std::pow(std::sin(std::numbers::pi * 2 * t), 2) * (t < 0.5 ? 0.7 : 1.0);
        samples.push_back(std::int16_t(std::lround(6000 * syllables * std::sin(2 * std::numbers::pi * 150 * t) + hiss())));
    }
    for (int i = 0; i < rate / 2; ++i)
        samples.push_back(std::int16_t(hiss()));
    return samples;
}


// Cuts leading and trailing values at or below the threshold while keeping any quiet ones in
// between. For example, {0, 300, 100, 400, 50} with 200 gives {300, 100, 400}; a curve with
// nothing above the threshold gives an empty vector.
std::vector<double> sounding(const std::vector<double> &curve, double threshold)
{
    const auto loud = [threshold](double level) { return level > threshold; };
    const auto first = std::find_if(curve.begin(), curve.end(), loud);
    if (first == curve.end())
        return {};
    // base() of the reverse iterator at the last loud value points one past it, which makes it the
    // end of the kept range.
    return {first, std::find_if(curve.rbegin(), curve.rend(), loud).base()};
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // Returns an empty array when the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Recording a name through SDL's disk driver, which reads its "microphone" from a file and writes
// what is played to another, in real time.
class TestVoiceRecorder : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // One device serves all tests. It is opened after the environment selects the disk driver and
    // released in cleanupTestCase.
    std::unique_ptr<AudioDevice> m_device;

    QString output() const { return m_dir.filePath(QStringLiteral("uit.raw")); }
    QString microphone() const { return m_dir.filePath(QStringLiteral("microfoon.raw")); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const std::vector<std::int16_t> said = saidIntoTheMicrophone();
        QVERIFY(fixtures::writeFile(microphone(), QByteArray(reinterpret_cast<const char *>(said.data()),
                                                             qsizetype(said.size() * sizeof(std::int16_t)))));
        // These are set before AudioDevice is constructed and opened. SDL_DISKAUDIOFILEIN is left
        // to each test.
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(output()));
        m_device = std::make_unique<AudioDevice>(QByteArray{});
        QVERIFY(m_device->ensureOpen());
    }
    void cleanupTestCase() { m_device.reset(); }

    void withoutAMicrophoneNothingIsRecorded()
    {
        // Points at a file that does not exist, so the recorder finds no microphone.
        qputenv("SDL_DISKAUDIOFILEIN", QFile::encodeName(m_dir.filePath(QStringLiteral("geen.raw"))));
        SdlVoiceRecorder recorder(*m_device);
        QCOMPARE(recorder.start(), VoiceRecorder::Start::NoMicrophone);
        QVERIFY(!recorder.recording());
        QVERIFY(recorder.take().samples.empty());
        recorder.stop();
    }

    // Recorded while asked, kept beside the photo, found by the next look at the folder, and
    // heard in place of the voice: the same sound, trimmed, as loud as the voice.
    void aNameRecordedIsKeptBesideThePhotoAndHeardInPlaceOfTheVoice()
    {
        qputenv("SDL_DISKAUDIOFILEIN", QFile::encodeName(microphone()));
        SdlVoiceRecorder recorder(*m_device);
        QCOMPARE(recorder.start(), VoiceRecorder::Start::Recording);
        QVERIFY(recorder.recording());
        loudness::pump(1600);
        recorder.stop();
        QVERIFY(!recorder.recording());
        const RecordedTake take = recorder.take();
        QCOMPARE(take.sampleRate, SdlVoiceRecorder::wantedRate);
        const std::vector<std::int16_t> said = saidIntoTheMicrophone();
        qInfo("%zu samples recorded in 1.6 s", take.samples.size());
        // Requires more than one second of samples, but no more than the file's 1.75 seconds plus
        // 4096 of slack. The next check then needs the first second to match the source sample for
        // sample, so nothing at the start was lost or altered.
        QVERIFY(take.samples.size() > std::size_t(take.sampleRate) && take.samples.size() <= said.size() + 4096);
        QVERIFY(std::equal(take.samples.begin(), take.samples.begin() + take.sampleRate, said.begin()));

        const QString folder = m_dir.filePath(QStringLiteral("klas"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(fixtures::writeFile(folder + QStringLiteral("/Sophie [Sofie].jpg"), "x"));
        // The recording's path is derived from the photo's, and the scan below must pair the two.
        const QString path = PhotoRecording::pathFor(folder + QStringLiteral("/Sophie [Sofie].jpg"));
        QCOMPARE(WaveFile::save(path, take), WaveFile::Saved::Done);
        const PhotoSet set = PhotoSet::scan(folder, {});
        QCOMPARE(set.count(), 1);
        QCOMPARE(set.photos()[0].recording, path);

        EspeakSpeech speech(*m_device);
        const QString spoken = set.photos()[0].spoken;
        speech.prepare({spoken});
        speech.waitUntilPrepared();
        // The voice's loudness is measured before useRecordings switches this name to the file, to
        // serve as the reference for the clip.
        const double voiceRms = RecordedName::rms(speech.preparedSamples(spoken));
        speech.useRecordings({{spoken, path}});
        speech.prepare({spoken});
        speech.waitUntilPrepared();
        const std::vector<std::int16_t> clip = speech.preparedSamples(spoken);
        QVERIFY(!clip.empty());
        QTest::qWait(100);
        // The output file's size just before say() marks where this playback starts in it, so only
        // later bytes are read back as heard.
        const qint64 from = QFileInfo(output()).size();
        speech.say(spoken);
        QVERIFY(speech.speaking());
        QVERIFY(QTest::qWaitFor([&] { return !speech.speaking(); }, 10000));
        // A further pause before reading the output, since the disk driver writes in real time.
        QTest::qWait(100);

        QFile heardFile(output());
        QVERIFY(heardFile.open(QIODevice::ReadOnly) && heardFile.seek(from));
        const QByteArray raw = heardFile.readAll();
        int rate = 0;
        Uint16 format = 0;
        int channels = 0;
        // Uses the mixer's actual output spec. The frame count assumes 16-bit samples interleaved
        // over the channels.
        QVERIFY(Mix_QuerySpec(&rate, &format, &channels) != 0);
        const auto *samples = reinterpret_cast<const std::int16_t *>(raw.constData());
        const std::size_t frames = std::size_t(raw.size()) / sizeof(std::int16_t) / std::size_t(channels);
        // Both envelopes are trimmed at level 200, so the silence around the name does not enter
        // the comparison.
        const auto heard = sounding(loudness::envelope(samples, frames, channels, rate, kWindowMs), 200);
        const auto source = sounding(loudness::envelope(said.data(), said.size(), 1, SdlVoiceRecorder::wantedRate, kWindowMs), 200);
        const double alike = loudness::likeness(heard, source);
        qInfo("heard %zu windows against %zu said, likeness %.2f; loudness %.0f against the voice's %.0f (%+.1f dB)",
              heard.size(), source.size(), alike, RecordedName::rms(clip), voiceRms,
              20 * std::log10(RecordedName::rms(clip) / voiceRms));
        QVERIFY(alike > 0.85);
        // The clip must be within 1 dB of the voice: a ratio of 1.12 gives 20·log10(1.12) ≈ 0.98
        // dB and passes, while 1.13 gives about 1.06 dB and fails.
        QVERIFY(std::abs(20 * std::log10(RecordedName::rms(clip) / voiceRms)) < 1);
    }

    // The recorder stops by itself at the longest recording.
    void aRecordingStopsByItselfAtItsLongest()
    {
        qputenv("SDL_DISKAUDIOFILEIN", QFile::encodeName(microphone()));
        SdlVoiceRecorder recorder(*m_device);
        QCOMPARE(recorder.start(), VoiceRecorder::Start::Recording);
        // Waits up to 3 s past the longest recording for the recorder to stop on its own.
        QVERIFY(QTest::qWaitFor([&] { return !recorder.recording(); }, VoiceRecorder::longestMs + 3000));
        // Expects exactly longestMs worth of samples at the wanted rate, no more and no fewer.
        QCOMPARE(recorder.take().samples.size(), std::size_t(SdlVoiceRecorder::wantedRate) * VoiceRecorder::longestMs / 1000);
    }

    // Kept whole or not at all: a folder the user may not write in says so, a missing one fails.
    void aRecordingIsWrittenWholeOrTheFailureIsSaid()
    {
        const RecordedTake take{std::vector<std::int16_t>(4410, 1000), 44100};
        const QString folder = m_dir.filePath(QStringLiteral("alleen-lezen"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/Emma.wav");
        QCOMPARE(WaveFile::save(path, take), WaveFile::Saved::Done);
        // 4410 samples of 2 bytes make 8820 data bytes, after a 44-byte header.
        QCOMPARE(QFileInfo(path).size(), 44 + 8820);
        QCOMPARE(readAll(path), WaveFile::image(take));
        const std::vector<std::int16_t> read = RecordedName::decode(readAll(path), 44100);  // a WAV others read too
        // Decoding need only give back more than 95% of the samples at 1000.
        QVERIFY(double(std::count(read.begin(), read.end(), std::int16_t(1000))) > 0.95 * double(take.samples.size()));

        // The parent stays writable by its owner, while the folder itself loses all write
        // permission.
        QVERIFY(QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                        | QFileDevice::ReadOther | QFileDevice::ExeOther));
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                  | QFileDevice::ExeOther));
        {
            // The failing save runs inside this scope, which ends before the file size is checked
            // again.
            AsOrdinaryUser user;
            QCOMPARE(WaveFile::save(path, RecordedTake{{1, 2, 3}, 44100}), WaveFile::Saved::FolderReadOnly);
        }
        QCOMPARE(QFileInfo(path).size(), 44 + 8820);  // the recording before is still whole
        // The folder weg does not exist, so the save fails outright rather than reporting a
        // read-only folder.
        QCOMPARE(WaveFile::save(m_dir.filePath(QStringLiteral("weg/Emma.wav")), take), WaveFile::Saved::Failed);
    }
};

QTEST_GUILESS_MAIN(TestVoiceRecorder)
#include "test_voice_recorder.moc"
