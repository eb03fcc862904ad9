#pragma once

#include "sound/VoiceRecorder.h"

#include <cstdint>
#include <mutex>

class AudioDevice;

// Records through SDL's default capture device, opened for each recording and closed after it.
// The dummy driver the device falls back to without a sound card records only silence: that is
// no microphone either.
class SdlVoiceRecorder final : public VoiceRecorder
{
public:
    static constexpr int wantedRate = 44100;

    explicit SdlVoiceRecorder(AudioDevice &device);
    ~SdlVoiceRecorder() override;

    SdlVoiceRecorder(const SdlVoiceRecorder &) = delete;
    SdlVoiceRecorder &operator=(const SdlVoiceRecorder &) = delete;

    Start start() override;
    void stop() override;
    bool recording() const override;
    RecordedTake take() const override;

private:
    static void captured(void *self, std::uint8_t *stream, int bytes);

    AudioDevice &m_device;
    std::uint32_t m_id = 0;  // SDL_AudioDeviceID; 0 when closed

    // Shared with SDL's capture thread.
    mutable std::mutex m_mutex;
    RecordedTake m_take;
    int m_channels = 0;
    bool m_full = false;
};
