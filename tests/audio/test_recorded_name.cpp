#include "audio/RecordedName.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sndfile.h>

#include <sys/stat.h>

#include <cmath>
#include <numbers>

namespace {

constexpr int kRate = 22050;

// A name as a parent might record it: half a second of room noise, 1.2 s of a voice-like sound
// (a 220 Hz tone in three syllables), quieter than the game's voice, then noise again.
std::vector<float> spokenName(int rate, int channels, double seconds = 1.2)
{
    std::vector<float> samples;
    const auto frame = [&](double value) {
        for (int c = 0; c < channels; ++c)
            samples.push_back(float(value));
    };
    unsigned noise = 12345;
    const auto hiss = [&noise] {
        noise = noise * 1103515245u + 12345u;
        return (double((noise >> 16) & 0x7fff) / 32768.0 - 0.5) * 0.004;
    };
    for (int i = 0; i < rate / 2; ++i)
        frame(hiss());
    const int sounding = int(seconds * rate);
    for (int i = 0; i < sounding; ++i) {
        const double t = double(i) / rate;
        const double syllables = std::abs(std::sin(std::numbers::pi * 3 * t / seconds));
        frame(0.08 * syllables * std::sin(2 * std::numbers::pi * 220 * t) + hiss());
    }
    for (int i = 0; i < rate / 2; ++i)
        frame(hiss());
    return samples;
}

bool writeSound(const QString &path, int format, int rate, int channels, const std::vector<float> &samples)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    const sf_count_t frames = sf_count_t(samples.size()) / channels;
    const bool written = sf_writef_float(file, samples.data(), frames) == frames;
    return sf_close(file) == 0 && written;
}

} // namespace

class TestRecordedName : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // Every kind of file a parent may record with is heard: the sound found, the silence around
    // it gone, and as loud as asked.
    void everyKindOfSoundFileIsHeardTrimmedAndLevelled_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::newRow("WAV, 44.1 kHz stereo") << "a.wav" << (SF_FORMAT_WAV | SF_FORMAT_PCM_16) << 44100 << 2;
        QTest::newRow("WAV, 8 kHz mono, 8 bits") << "b.wav" << (SF_FORMAT_WAV | SF_FORMAT_PCM_U8) << 8000 << 1;
        QTest::newRow("Ogg Vorbis") << "c.ogg" << (SF_FORMAT_OGG | SF_FORMAT_VORBIS) << 44100 << 1;
        QTest::newRow("FLAC") << "d.flac" << (SF_FORMAT_FLAC | SF_FORMAT_PCM_24) << 48000 << 2;
        QTest::newRow("Opus") << "e.opus" << (SF_FORMAT_OGG | SF_FORMAT_OPUS) << 48000 << 1;
        QTest::newRow("MP3") << "f.mp3" << (SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III) << 44100 << 2;
    }
    void everyKindOfSoundFileIsHeardTrimmedAndLevelled()
    {
        QFETCH(QString, file);
        QFETCH(int, format);
        QFETCH(int, rate);
        QFETCH(int, channels);
        const QString path = m_dir.filePath(file);
        QVERIFY2(writeSound(path, format, rate, channels, spokenName(rate, channels)), sf_strerror(nullptr));

        const double target = 3000;
        const RecordedName::Loaded loaded = RecordedName::load(path, kRate, target);
        QVERIFY2(!loaded.samples.empty(), qPrintable(loaded.why));
        const double seconds = double(loaded.samples.size()) / kRate;
        const double level = RecordedName::rms(loaded.samples);
        qInfo("%s: %.2f s heard (1.2 s of sound), loudness %.0f for %.0f", qPrintable(file), seconds, level, target);
        // The half seconds of noise before and after are gone; the soft first and last moments
        // of the syllables go with them.
        QVERIFY(seconds > 0.9 && seconds < 1.35);
        QVERIFY(std::abs(level - target) < 0.05 * target);
    }

    // Only the first seconds are heard, and a long file is not decoded to its end.
    void aLongRecordingIsCutToItsFirstSeconds()
    {
        const QString path = m_dir.filePath(QStringLiteral("lang.wav"));
        QVERIFY(writeSound(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 16000, 1, spokenName(16000, 1, 60)));
        const RecordedName::Loaded loaded = RecordedName::load(path, kRate, 3000);
        QCOMPARE(loaded.samples.size(), std::size_t(kRate) * RecordedName::longestHeardMs / 1000);
    }

    // A recording with a loud click is turned up only as far as its loudest sample allows; one
    // that is nearly silence is not turned up into a roar.
    void levellingNeverClipsNorBlowsUpNoise()
    {
        std::vector<std::int16_t> clicked(kRate, 500);
        clicked[100] = 20000;
        RecordedName::level(clicked, 3000);
        QCOMPARE(*std::max_element(clicked.begin(), clicked.end()), std::int16_t(32000));

        std::vector<std::int16_t> faint(kRate, 10);
        RecordedName::level(faint, 3000);
        QCOMPARE(faint.front(), std::int16_t(10 * RecordedName::mostGain));
    }

    // Whatever is put beside a photo under a sound file's name gives no sound and says why;
    // nothing waits, nothing is read beyond the limit.
    void aFileThatIsNoUsableSoundGivesNothing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("why");
        QTest::newRow("empty") << "leeg.wav" << QByteArray() << "leeg bestand";
        QTest::newRow("text") << "tekst.mp3" << QByteArray("Dit is geen geluid.\n").repeated(50) << "geen geluid dat Smoeltjes kan lezen";
        QTest::newRow("a photo") << "foto.ogg" << QByteArray("\xff\xd8\xff\xe0", 4) + QByteArray(2000, 'j') << "geen geluid dat Smoeltjes kan lezen";
        QByteArray riff("RIFF\xff\xff\xff\x7fWAVEfmt \x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x44\xac\0\0\x02\0\x10\0data\xff\xff\xff\x7f", 44);
        QTest::newRow("a header claiming 2 GB, no sound") << "kop.wav" << riff << "geen klank";
        QByteArray many = riff;
        many[22] = char(200);  // channels
        QTest::newRow("200 channels") << "kanalen.wav" << many + QByteArray(4000, '\1') << "vreemd geluidsformaat";
        QTest::newRow("only silence") << "stil.wav" << riff + QByteArray(44100, '\0') << "alleen stilte";
    }
    void aFileThatIsNoUsableSoundGivesNothing()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, why);
        const QString path = m_dir.filePath(file);
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
        out.close();
        const RecordedName::Loaded loaded = RecordedName::load(path, kRate, 3000);
        QVERIFY(loaded.samples.empty());
        QCOMPARE(loaded.why, why);
    }

    void aFileThatCouldKeepTheReaderWaitingOrIsTooLargeIsNotRead()
    {
        const QString pipe = m_dir.filePath(QStringLiteral("pijp.wav"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QCOMPARE(RecordedName::load(pipe, kRate, 3000).why, QStringLiteral("geen gewoon bestand"));
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("map.wav")));
        QCOMPARE(RecordedName::load(m_dir.filePath(QStringLiteral("map.wav")), kRate, 3000).why, QStringLiteral("geen gewoon bestand"));
        QCOMPARE(RecordedName::load(m_dir.filePath(QStringLiteral("weg.wav")), kRate, 3000).why, QStringLiteral("geen gewoon bestand"));

        const QString huge = m_dir.filePath(QStringLiteral("groot.wav"));
        QFile big(huge);
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(RecordedName::largestFileBytes + 1));  // sparse
        big.close();
        QCOMPARE(RecordedName::load(huge, kRate, 3000).why, QStringLiteral("te groot"));
    }
};

QTEST_GUILESS_MAIN(TestRecordedName)
#include "test_recorded_name.moc"
