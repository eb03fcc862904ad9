/*
 * Records from a capture device opened for each take. start closes any earlier device, clears the
 * take under the mutex, refuses the dummy driver, then opens 16-bit mono at wantedRate while
 * letting SDL change rate and channels, and unpauses it. captured runs on SDL's thread, averages
 * each frame to mono and appends until longestMs at the rate SDL gave, then sets m_full. stop
 * closes the device; take copies the samples under the same mutex.
 */
#include "audio/SdlVoiceRecorder.h"

#include "audio/AudioDevice.h"

#include <SDL.h>

#include <cstring>

SdlVoiceRecorder::SdlVoiceRecorder(AudioDevice &device)
    : m_device(device)
{
}

SdlVoiceRecorder::~SdlVoiceRecorder()
{
    stop();
}

VoiceRecorder::Start SdlVoiceRecorder::start()
{
    // Closing first ensures an earlier device's callback cannot write into the take cleared next.
    stop();
    {
        const std::lock_guard lock(m_mutex);
        m_take = {};
        m_full = false;
    }
    // The driver is only asked for once the device has opened.
    const char *driver = m_device.ensureOpen() ? SDL_GetCurrentAudioDriver() : nullptr;
    if (!driver || std::strcmp(driver, "dummy") == 0)
        return Start::NoMicrophone;
    SDL_AudioSpec wanted{};
    wanted.freq = wantedRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    wanted.callback = &SdlVoiceRecorder::captured;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    {
        // Set before the device's thread can call back.
        const std::lock_guard lock(m_mutex);
        // Opened under the lock, so a first callback waits until rate and channels are set below.
        m_id = SDL_OpenAudioDevice(nullptr, 1, &wanted, &got,
                                   SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
        if (m_id == 0)
            return Start::NoMicrophone;
        m_take.sampleRate = got.freq;
        m_channels = got.channels;
        // Room for a full take, so the callback need not grow the vector.
        m_take.samples.reserve(std::size_t(got.freq) * longestMs / 1000);
    }
    // Capture starts only when unpaused.
    SDL_PauseAudioDevice(m_id, 0);
    return Start::Recording;
}

void SdlVoiceRecorder::stop()
{
    if (m_id == 0)
        return;
    // Returns once the capture thread has finished with this.
    SDL_CloseAudioDevice(m_id);
    m_id = 0;
}

bool SdlVoiceRecorder::recording() const
{
    const std::lock_guard lock(m_mutex);
    // A take ends on stop() or once it reaches longestMs.
    return m_id != 0 && !m_full;
}

RecordedTake SdlVoiceRecorder::take() const
{
    const std::lock_guard lock(m_mutex);
    return m_take;
}

void SdlVoiceRecorder::captured(void *self, Uint8 *stream, int bytes)
{
    auto *recorder = static_cast<SdlVoiceRecorder *>(self);
    const std::lock_guard lock(recorder->m_mutex);
    // At least 1, so a zero channel count cannot divide by zero.
    const auto channels = std::size_t(std::max(recorder->m_channels, 1));
    const std::size_t most = std::size_t(recorder->m_take.sampleRate) * longestMs / 1000;
    // E.g. 4096 bytes of stereo 16-bit are 1024 frames.
    const std::size_t frames = std::size_t(std::max(bytes, 0)) / sizeof(std::int16_t) / channels;
    std::vector<std::int16_t> &samples = recorder->m_take.samples;
    for (std::size_t f = 0; f < frames && samples.size() < most; ++f) {
        // An int sum cannot overflow for the few channels a device gives.
        int sum = 0;
        for (std::size_t c = 0; c < channels; ++c) {
            std::int16_t sample = 0;
            // memcpy reads a sample at any alignment of the stream.
            std::memcpy(&sample, stream + (f * channels + c) * sizeof(std::int16_t), sizeof sample);
            sum += sample;
        }
        samples.push_back(std::int16_t(sum / int(channels)));
    }
    // Once full, recording() is false and later callbacks append nothing.
    recorder->m_full = samples.size() >= most;
}
