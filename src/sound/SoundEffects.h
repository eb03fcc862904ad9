#pragma once

// The game's sound effects, asked for by what they mean.
enum class Effect { Right, Wrong };

// Plays an effect and returns when it has ended.
class SoundEffects
{
public:
    virtual ~SoundEffects() = default;
    virtual void play(Effect effect) = 0;
};

// For machines without an audio device, and for tests.
class SilentSoundEffects final : public SoundEffects
{
public:
    void play(Effect) override {}
};
