#pragma once

#include <QByteArray>

// Plays a complete WAV file image held in memory and returns when the sound has ended.
class EffectPlayer
{
public:
    virtual ~EffectPlayer() = default;
    virtual void playAndWait(const QByteArray &waveImage) = 0;
};

// For machines without an audio device, and for tests.
class SilentEffectPlayer final : public EffectPlayer
{
public:
    void playAndWait(const QByteArray &) override {}
};
