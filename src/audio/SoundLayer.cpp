/*
 * Mixes effects and voices into each block SDL_mixer has already rendered, after scaling that
 * block's music by a level that glides down while a voice is queued or heard and back up
 * afterwards. The main thread calls play(), stop() and holdMusicDown(), and the device's thread
 * calls mix() through mixCallback(); the two meet only under m_mutex. mix() only marks finished
 * sounds done, and dropFinished() frees them later on the main thread. attach() or setFormat()
 * must succeed first: until then play() returns 0 and mix() leaves blocks untouched.
 */
#include "audio/SoundLayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

// More than any device SDL opens for two channels asked for.
constexpr int kMostChannels = 8;

// Eases into and out of a fade, so that neither its start nor its end has a corner to hear.
double eased(double x)
{
    // Smoothstep on 0 to 1: eased(0) = 0, eased(0.5) = 0.5, eased(1) = 1, with a flat slope at
    // both ends.
    return x * x * (3 - 2 * x);
}

} // namespace

struct SoundLayer::Sound
{
    Id id = 0;
    Kind kind = Kind::Effect;
    std::vector<std::int16_t> samples;
    std::size_t next = 0;  // the first sample not mixed yet
    bool waiting = false;  // a voice waiting for the music to be down
    bool stopping = false;
    std::size_t stopFramesLeft = 0;
    bool done = false;
};

SoundLayer::SoundLayer() = default;

SoundLayer::~SoundLayer() = default;

bool SoundLayer::attach()
{
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS || !setFormat(rate, channels))
        return false;
    if (Mix_RegisterEffect(MIX_CHANNEL_POST, &SoundLayer::mixCallback, nullptr, this) == 0) {
        setFormat(0, 0);
        return false;
    }
    return true;
}

bool SoundLayer::setFormat(int frameRate, int channels)
{
    const bool usable = frameRate > 0 && channels > 0 && channels <= kMostChannels;
    const std::lock_guard lock(m_mutex);
    m_frameRate = usable ? frameRate : 0;
    m_channels = usable ? channels : 0;
    // This is the change of m_down per frame, so that a full fade takes the given milliseconds. At
    // 48000 frames a second, 1000 / (150 * 48000) is about 0.000139, and 7200 frames (150 ms) take
    // m_down from 0 to 1.
    m_downStep = usable ? 1000.0 / (double(fadeDownMs) * frameRate) : 0;
    m_upStep = usable ? 1000.0 / (double(fadeUpMs) * frameRate) : 0;
    return usable;
}

bool SoundLayer::isAttached() const
{
    const std::lock_guard lock(m_mutex);
    return m_channels > 0;
}

int SoundLayer::frameRate() const
{
    const std::lock_guard lock(m_mutex);
    return m_frameRate;
}

int SoundLayer::channels() const
{
    const std::lock_guard lock(m_mutex);
    return m_channels;
}

// Asks the mixer, which takes the device's lock: never called while holding m_mutex, which the
// device's thread takes inside that lock.
bool SoundLayer::musicAudible() const
{
    if (m_otherMusic && m_otherMusic())
        return true;
    return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0 && Mix_VolumeMusic(-1) > 0;
}

void SoundLayer::setOtherMusic(std::function<bool()> playing)
{
    m_otherMusic = std::move(playing);
}

SoundLayer::Id SoundLayer::play(std::vector<std::int16_t> samples, Kind kind)
{
    // This asks before taking m_mutex, because musicAudible() takes the mixer's lock and the
    // device's thread takes m_mutex inside that lock.
    dropFinished();
    const bool waitForMusic = kind == Kind::Voice && musicAudible();
    auto sound = std::make_unique<Sound>();
    sound->kind = kind;
    sound->samples = std::move(samples);
    sound->waiting = waitForMusic;

    const std::lock_guard lock(m_mutex);
    if (m_channels <= 0)
        return 0;
    // Only whole frames are kept: 5 samples for 2 channels become 4. Less than one frame leaves
    // nothing and returns 0, so ids start at 1 and 0 never names a sound.
    sound->samples.resize(sound->samples.size() / std::size_t(m_channels) * std::size_t(m_channels));
    if (sound->samples.empty())
        return 0;
    sound->id = ++m_lastId;
    m_sounds.push_back(std::move(sound));
    return m_lastId;
}

bool SoundLayer::playing(Id id) const
{
    const std::lock_guard lock(m_mutex);
    const auto found = std::find_if(m_sounds.begin(), m_sounds.end(), [id](const auto &sound) { return sound->id == id; });
    return found != m_sounds.end() && !(*found)->done && !(*found)->stopping;
}

void SoundLayer::stop(Id id)
{
    {
        const std::lock_guard lock(m_mutex);
        for (const auto &sound : m_sounds) {
            if (sound->id != id || sound->done || sound->stopping)
                continue;
            // A sound not mixed yet ends at once. One already heard fades out over stopFadeMs,
            // which is 240 frames at 48000 a second.
            if (sound->next == 0) {
                sound->done = true;
            } else {
                sound->stopping = true;
                sound->stopFramesLeft = std::size_t(m_frameRate) * stopFadeMs / 1000;
            }
        }
    }
    dropFinished();
}

void SoundLayer::holdMusicDown(bool hold)
{
    const std::lock_guard lock(m_mutex);
    m_held = hold;
}

double SoundLayer::musicLevel() const
{
    const std::lock_guard lock(m_mutex);
    return 1 - (1 - duckedMusicLevel) * eased(m_down);
}

void SoundLayer::dropFinished()
{
    std::vector<std::unique_ptr<Sound>> finished;
    {
        const std::lock_guard lock(m_mutex);
        // Done sounds move to a local vector, so their samples are freed after the lock is
        // released. The remaining sounds keep their order.
        const auto from = std::stable_partition(m_sounds.begin(), m_sounds.end(),
                                                [](const auto &sound) { return !sound->done; });
        finished.assign(std::make_move_iterator(from), std::make_move_iterator(m_sounds.end()));
        m_sounds.erase(from, m_sounds.end());
    }
}

void SoundLayer::mixCallback(int, void *stream, int bytes, void *self)
{
    auto *layer = static_cast<SoundLayer *>(self);
    // bytes counts bytes of 16-bit samples; a negative count mixes nothing.
    const std::size_t samples = std::size_t(std::max(bytes, 0)) / sizeof(std::int16_t);
    layer->mix(static_cast<std::int16_t *>(stream), samples);
}

void SoundLayer::mix(std::int16_t *samples, std::size_t count)
{
    const std::lock_guard lock(m_mutex);
    // With nothing to add and the music at full level, the block stays exactly as the mixer
    // rendered it.
    if (m_channels <= 0 || (m_sounds.empty() && m_down == 0 && !m_held))
        return;
    const auto channels = std::size_t(m_channels);
    // This is the same fade length stop() uses, kept at least 1 so the gain below never divides by
    // zero.
    const auto stopFrames = std::max<std::size_t>(1, std::size_t(m_frameRate) * stopFadeMs / 1000);
    std::array<double, kMostChannels> sum{};
    for (std::int16_t *frame = samples; frame + channels <= samples + count; frame += channels) {
        // A waiting voice counts too, so the music goes down before it starts.
        bool voice = m_held;
        for (const auto &sound : m_sounds)
            voice = voice || (sound->kind == Kind::Voice && !sound->done);
        // m_down moves one step per frame. While a voice is heard it climbs to 1, where the music
        // plays at duckedMusicLevel; otherwise it falls back to 0, full level.
        m_down = voice ? std::min(1.0, m_down + m_downStep) : std::max(0.0, m_down - m_upStep);
        const double music = 1 - (1 - duckedMusicLevel) * eased(m_down);
        for (std::size_t c = 0; c < channels; ++c)
            sum[c] = frame[c] * music;

        for (const auto &sound : m_sounds) {
            if (sound->done)
                continue;
            // A voice queued while music was heard starts only on the frame where m_down reaches
            // 1.
            if (sound->waiting) {
                if (m_down < 1)
                    continue;
                sound->waiting = false;
            }
            double gain = 1;
            if (sound->stopping) {
                if (sound->stopFramesLeft == 0) {
                    sound->done = true;
                    continue;
                }
                // With 240 fade frames the gain goes 240/240, 239/240 and so on down to 1/240, and
                // on the next frame the sound is done.
                gain = double(sound->stopFramesLeft--) / double(stopFrames);
            }
            const std::int16_t *from = sound->samples.data() + sound->next;
            for (std::size_t c = 0; c < channels; ++c)
                sum[c] += from[c] * gain;
            sound->next += channels;
            sound->done = sound->next >= sound->samples.size();
        }
        // Each sum is rounded and clamped to the 16-bit range, so loud overlaps clip instead of
        // wrapping; a trailing partial frame is left unchanged.
        for (std::size_t c = 0; c < channels; ++c)
            frame[c] = std::int16_t(std::clamp(std::lround(sum[c]), -32768L, 32767L));
    }
}
