#pragma once

#include "core/AppPaths.h"
#include "sound/SoundEffects.h"

#include <QString>

class EffectPlayer;

// The effects as the WAV files in Geluid (goed.wav, fout.wav), read when they are played and
// handed whole to an effect player. A missing or unreadable file plays as an empty image.
class WaveEffects final : public SoundEffects
{
public:
    WaveEffects(EffectPlayer &player, AppPaths paths);

    void play(Effect effect) override;

    static QString fileName(Effect effect);

private:
    EffectPlayer &m_player;
    AppPaths m_paths;
};
