#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// The effects and the speech, mixed over the music once SDL2_mixer has rendered it, so that the
// music alone can be turned down beneath a voice, smoothly, sample by sample, timed by the
// device's own thread. The mixer changes a tune's volume only from one block of 1024 frames to the
// next, as a step. Everything the game plays besides the music goes through here: a sound played
// on a mixer channel would be turned down with the music.
// Safe to call from the main thread while the device's thread mixes.
class SoundLayer
{
public:
    using Id = std::uint64_t;

    enum class Kind {
        Effect,  // played at once; the music stays as it is
        Voice,   // turns the music down while it is heard, and waits until it is down to start
    };

    // The music's share of its volume while a voice is heard or the music is held down.
    static constexpr double duckedMusicLevel = 0.30;
    static constexpr int fadeDownMs = 150;
    // A little slower back up, so the music swells in rather than jumps in after a voice.
    static constexpr int fadeUpMs = 250;
    // A sound stopped halfway fades out this quickly instead of being cut with a click.
    static constexpr int stopFadeMs = 5;

    SoundLayer();
    ~SoundLayer();

    SoundLayer(const SoundLayer &) = delete;
    SoundLayer &operator=(const SoundLayer &) = delete;

    // Hooks into the open mixer's output. False when its format is not one this can mix.
    bool attach();
    bool isAttached() const;
    // The output's format, without hooking into a mixer: attach() sets it, and tests that mix
    // blocks themselves. False for a channel count it cannot mix.
    bool setFormat(int frameRate, int channels);
    // The output's frame rate and channel count: the format play() wants its samples in.
    int frameRate() const;
    int channels() const;

    // Plays 16-bit samples interleaved in the output's format; 0 when nothing can be played.
    Id play(std::vector<std::int16_t> samples, Kind kind);
    // True until the sound has been mixed to its end; false once stopped.
    bool playing(Id id) const;
    void stop(Id id);

    // Music played through the mixer's music hook, which the mixer does not know is playing:
    // true while it is heard. Called from the main thread only.
    void setOtherMusic(std::function<bool()> playing);

    // While held, the music stays down even when no voice is heard.
    void holdMusicDown(bool hold);
    // The share of its volume the music is mixed at now, 0 to 1.
    double musicLevel() const;

    // Turns the music in a block of the output down as far as it should be, and adds the sounds
    // to it. The device's thread calls it for every block.
    void mix(std::int16_t *samples, std::size_t count);

private:
    struct Sound;

    static void mixCallback(int channel, void *stream, int bytes, void *self);
    bool musicAudible() const;
    void dropFinished();

    std::function<bool()> m_otherMusic;
    mutable std::mutex m_mutex;  // held by the device's thread for each block it mixes
    std::vector<std::unique_ptr<Sound>> m_sounds;  // freed by the main thread, never while mixing
    Id m_lastId = 0;
    bool m_held = false;
    double m_down = 0;  // 0: the music at full volume, 1: all the way down
    double m_downStep = 0;
    double m_upStep = 0;
    int m_frameRate = 0;
    int m_channels = 0;
};
