#include "audio/SoundLayer.h"

#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBlockFrames = 1024;  // as the device mixes
constexpr std::int16_t kMusic = 10000;

int frames(int ms)
{
    return kRate * ms / 1000;
}

// Mixes `ms` of steady music through the layer in device-sized blocks; the left channel of each
// frame that comes out.
std::vector<int> mixMusic(SoundLayer &layer, int ms, std::int16_t music = kMusic)
{
    std::vector<int> left;
    for (int done = 0; done < frames(ms); done += kBlockFrames) {
        std::vector<std::int16_t> block(std::size_t(std::min(kBlockFrames, frames(ms) - done) * kChannels), music);
        layer.mix(block.data(), block.size());
        for (std::size_t i = 0; i < block.size(); i += kChannels)
            left.push_back(block[i]);
    }
    return left;
}

// A steady stereo sound of `ms` at `level`.
std::vector<std::int16_t> steady(int ms, std::int16_t level)
{
    return std::vector<std::int16_t>(std::size_t(frames(ms) * kChannels), level);
}

int largestStep(const std::vector<int> &left)
{
    int largest = 0;
    for (std::size_t i = 1; i < left.size(); ++i)
        largest = std::max(largest, std::abs(left[i] - left[i - 1]));
    return largest;
}

// The first frame from `from` on at which the output is within `tolerance` of `value`.
std::size_t firstAt(const std::vector<int> &left, int value, int tolerance = 1, std::size_t from = 0)
{
    for (std::size_t i = from; i < left.size(); ++i) {
        if (std::abs(left[i] - value) <= tolerance)
            return i;
    }
    return left.size();
}

const int kDucked = int(kMusic * SoundLayer::duckedMusicLevel);

} // namespace

// The layer's own mixing, block by block as the device's thread calls it, without a device.
class TestSoundLayer : public QObject
{
    Q_OBJECT

    std::unique_ptr<SoundLayer> m_fresh;
    SoundLayer &layer() { return *m_fresh; }

private slots:
    void init()
    {
        m_fresh = std::make_unique<SoundLayer>();
        QVERIFY(m_fresh->setFormat(kRate, kChannels));
    }

    void withNothingToPlayTheMusicPassesUntouched()
    {
        std::vector<std::int16_t> block(std::size_t(kBlockFrames * kChannels));
        for (std::size_t i = 0; i < block.size(); ++i)
            block[i] = std::int16_t(int(i * 7919 % 65536) - 32768);
        const std::vector<std::int16_t> before = block;
        layer().mix(block.data(), block.size());
        QVERIFY(block == before);
        QCOMPARE(layer().musicLevel(), 1.0);
    }

    // Down before a row of texts, down in the gaps between them, and back once the hold ends:
    // each fade a smooth ramp of the stated length, not a step.
    void heldDownTheMusicFadesOnceAndComesBackWhenReleased()
    {
        layer().holdMusicDown(true);
        const std::vector<int> down = mixMusic(layer(), 600);
        const std::size_t reached = firstAt(down, kDucked);
        qInfo("down in %.1f ms, largest step %d", 1000.0 * double(reached) / kRate, largestStep(down));
        QVERIFY(std::abs(int(reached) - frames(SoundLayer::fadeDownMs)) <= frames(3));
        QVERIFY(std::is_sorted(down.rbegin(), down.rend()));
        QVERIFY(largestStep(down) < (kMusic - kDucked) / 100);
        QVERIFY(std::all_of(down.begin() + std::ptrdiff_t(reached), down.end(), [](int v) { return std::abs(v - kDucked) <= 1; }));

        layer().holdMusicDown(false);
        const std::vector<int> up = mixMusic(layer(), 600);
        const std::size_t back = firstAt(up, kMusic);
        qInfo("back in %.1f ms, largest step %d", 1000.0 * double(back) / kRate, largestStep(up));
        QVERIFY(std::abs(int(back) - frames(SoundLayer::fadeUpMs)) <= frames(3));
        QVERIFY(std::is_sorted(up.begin(), up.end()));
        QVERIFY(largestStep(up) < (kMusic - kDucked) / 100);
        QCOMPARE(layer().musicLevel(), 1.0);
    }

    // A voice turns the music down for its own length; an effect over it is heard at its own full
    // level, and what overflows is clipped, not wrapped around.
    void aVoiceDucksTheMusicForItsLengthAndSoundsKeepTheirLevel()
    {
        // No tune plays here, so the voice starts at once while the music fades beneath it.
        const SoundLayer::Id voice = layer().play(steady(500, 1000), SoundLayer::Kind::Voice);
        QVERIFY(voice != 0);
        QVERIFY(layer().playing(voice));
        const std::vector<int> during = mixMusic(layer(), 400);
        QCOMPARE(during.front(), kMusic + 1000);
        QCOMPARE(during.back(), kDucked + 1000);

        const SoundLayer::Id effect = layer().play(steady(50, 5000), SoundLayer::Kind::Effect);
        QCOMPARE(mixMusic(layer(), 20).front(), kDucked + 1000 + 5000);
        QVERIFY(layer().playing(voice));

        const std::vector<int> after = mixMusic(layer(), 500);
        QVERIFY(!layer().playing(voice));
        QVERIFY(!layer().playing(effect));
        const std::size_t voiceEnd = firstAt(after, kDucked);  // the voice's last 80 ms, then the music alone
        QCOMPARE(voiceEnd, std::size_t(frames(80)));
        const std::size_t back = firstAt(after, kMusic, 1, voiceEnd);
        QVERIFY(std::abs(int(back - voiceEnd) - frames(SoundLayer::fadeUpMs)) <= frames(3));

        layer().play(steady(30, 10000), SoundLayer::Kind::Effect);
        QCOMPARE(mixMusic(layer(), 10, 30000).front(), 32767);
    }

    void aStoppedSoundFadesOutInsteadOfBeingCut()
    {
        const SoundLayer::Id effect = layer().play(steady(1000, 12000), SoundLayer::Kind::Effect);
        mixMusic(layer(), 100, 0);
        layer().stop(effect);
        QVERIFY(!layer().playing(effect));
        const std::vector<int> left = mixMusic(layer(), 50, 0);
        QCOMPARE(left.front(), 12000);
        QVERIFY(largestStep(left) <= 12000 / frames(SoundLayer::stopFadeMs) + 1);
        QCOMPARE(firstAt(left, 0, 0), std::size_t(frames(SoundLayer::stopFadeMs)));
        QCOMPARE(left.back(), 0);

        // Stopped before a frame of it was mixed, a sound is not heard at all.
        layer().stop(layer().play(steady(100, 12000), SoundLayer::Kind::Effect));
        QCOMPARE(mixMusic(layer(), 10, 0).front(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSoundLayer)
#include "test_sound_layer.moc"
