/*
 * Turns an effect into its file in the sound folder, read and passed whole to the player.
 */
#include "sound/WaveEffects.h"

#include "sound/EffectPlayer.h"
#include "sound/SoundLoader.h"

WaveEffects::WaveEffects(EffectPlayer &player, AppPaths paths)
    : m_player(player)
    , m_paths(std::move(paths))
{
}

QString WaveEffects::fileName(Effect effect)
{
    // Every effect but Right falls to the second file.
    return effect == Effect::Right ? QStringLiteral("goed.wav") : QStringLiteral("fout.wav");
}

void WaveEffects::play(Effect effect)
{
    m_player.playAndWait(readWaveImage(m_paths.sound(fileName(effect))));
}
