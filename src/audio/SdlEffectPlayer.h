#pragma once

#include "sound/EffectPlayer.h"

class AudioDevice;

// Plays sound effects through SDL2_mixer. The device is opened by the first effect.
class SdlEffectPlayer final : public EffectPlayer
{
public:
    explicit SdlEffectPlayer(AudioDevice &device);

    // Returns when the sound has ended, or at once when it cannot be played.
    void playAndWait(const QByteArray &waveImage) override;

private:
    AudioDevice &m_device;
};
