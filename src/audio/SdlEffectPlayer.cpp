#include "audio/SdlEffectPlayer.h"

#include "audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Beyond its own length a sound may take this long, so a stuck device never hangs the game.
constexpr Uint64 kGraceMs = 2000;
constexpr Uint32 kPollMs = 5;

Uint64 lengthInMs(const Mix_Chunk &chunk)
{
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0)
        return 0;
    const Uint64 bytesPerFrame = Uint64(SDL_AUDIO_BITSIZE(format) / 8) * Uint64(channels);
    if (bytesPerFrame == 0)
        return 0;
    return Uint64(chunk.alen) / bytesPerFrame * 1000 / Uint64(frequency);
}

} // namespace

SdlEffectPlayer::SdlEffectPlayer(AudioDevice &device)
    : m_device(device)
{
}

void SdlEffectPlayer::playAndWait(const QByteArray &waveImage)
{
    if (waveImage.isEmpty() || waveImage.size() > INT_MAX || !m_device.ensureOpen())
        return;
    SDL_RWops *source = SDL_RWFromConstMem(waveImage.constData(), int(waveImage.size()));
    if (!source)
        return;
    Mix_Chunk *chunk = Mix_LoadWAV_RW(source, 1);
    if (!chunk) {
        std::fprintf(stderr, "smoeltjes: geluid niet te laden (%s)\n", Mix_GetError());
        return;
    }
    const Uint64 deadline = SDL_GetTicks64() + lengthInMs(*chunk) + kGraceMs;
    std::vector<std::int16_t> samples(chunk->alen / sizeof(std::int16_t));
    if (!samples.empty())  // a header without sound has no buffer to copy from
        std::memcpy(samples.data(), chunk->abuf, samples.size() * sizeof(std::int16_t));
    Mix_FreeChunk(chunk);
    if (samples.empty()) {
        std::fprintf(stderr, "smoeltjes: geluid niet af te spelen (het bestand heeft geen klank)\n");
        return;
    }
    // Without a layer to play on, the device has said so already.
    SoundLayer &layer = m_device.sounds();
    const SoundLayer::Id sound = layer.play(std::move(samples), SoundLayer::Kind::Effect);
    while (sound && layer.playing(sound) && SDL_GetTicks64() < deadline)
        SDL_Delay(kPollMs);
    if (sound)
        layer.stop(sound);
}
