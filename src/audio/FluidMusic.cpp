/*
 * Plays MIDI tunes through FluidSynth inside SDL2_mixer's music hook. play() builds or reuses a
 * synthesiser for the soundfont, loads the tune into a fresh player and hooks the static mix(),
 * which renders into the mixer's stream on the mixer's thread. Each change to the player or
 * synthesiser comes after unhook(). When midiPrograms() lists a tune's instruments, a subset
 * soundfont with only the programs used so far is handed to a custom loader through
 * SubsetSoundFontFiles, and forgotten when it is replaced or at destruction.
 */
#include "audio/FluidMusic.h"

#include "audio/SubsetSoundFontFiles.h"

#include <QFile>

#include <SDL.h>
#include <SDL_mixer.h>
#include <fluidsynth.h>

FluidMusic::FluidMusic() = default;

FluidMusic::~FluidMusic()
{
    // The mixer thread is detached first; then the player, synthesiser and settings are freed in
    // that order.
    unhook();
    if (m_player)
        delete_fluid_player(m_player);
    if (m_synth)
        delete_fluid_synth(m_synth);
    if (m_settings)
        delete_fluid_settings(m_settings);
    if (m_subset)
        SubsetSoundFontFiles::forget(QFile::encodeName(m_soundFont));
}

// Once unhooked, the mixer's thread no longer reads the synthesiser or the player.
void FluidMusic::unhook()
{
    if (m_hooked)
        Mix_HookMusic(nullptr, nullptr);
    m_hooked = false;
}

bool FluidMusic::makeSynth(const QString &soundFont, const std::optional<MidiPrograms> &programs, QString *why)
{
    // Reused when the soundfont is the same and either the full soundfont is loaded or the subset
    // covers the tune. A subset of {0, 24} serves a tune needing {0}, while a tune needing {40}
    // rebuilds with {0, 24, 40}. A tune with no program list rebuilds with the full soundfont.
    if (m_synth && soundFont == m_soundFont && (!m_subset || (programs && m_programs.covers(*programs))))
        return true;
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    // mix() writes interleaved 16-bit stereo, so the mixer must be open in exactly that form.
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS || channels != 2) {
        *why = QStringLiteral("het geluid heeft een vorm die de muziek niet kent");
        return false;
    }
    if (m_synth) {
        delete_fluid_synth(m_synth);
        m_synth = nullptr;
    }
    const QByteArray file = QFile::encodeName(soundFont);
    if (m_subset)
        SubsetSoundFontFiles::forget(QFile::encodeName(m_soundFont));
    // Only the instruments the tunes played so far can sound; a tune that needs more makes the
    // synthesiser again with all of them.
    m_programs = soundFont == m_soundFont && programs ? m_programs : MidiPrograms{};
    if (programs)
        m_programs.add(*programs);
    // No program list, or a subset that cannot be made, means the full soundfont.
    m_subset = programs ? std::make_shared<const SoundFontSubset>(SoundFontSubset::make(soundFont, m_programs)) : nullptr;
    if (m_subset && m_subset->isNull())
        m_subset = nullptr;
    m_soundFont.clear();
    if (!m_settings)
        m_settings = new_fluid_settings();
    if (!m_settings) {
        *why = QStringLiteral("FluidSynth start niet");
        return false;
    }
    fluid_settings_setnum(m_settings, "synth.sample-rate", double(rate));
    fluid_settings_setint(m_settings, "synth.polyphony", polyphony);
    // A soundfont's samples are read when an instrument is chosen, not all at the start.
    fluid_settings_setint(m_settings, "synth.dynamic-sample-loading", 1);
    m_synth = new_fluid_synth(m_settings);
    if (m_synth && m_subset) {
        // Without the custom loader, the full file is loaded by FluidSynth's own loader.
        if (fluid_sfloader_t *loader = SubsetSoundFontFiles::newLoader(m_settings)) {
            SubsetSoundFontFiles::show(file, m_subset);
            fluid_synth_add_sfloader(m_synth, loader);
        } else {
            m_subset = nullptr;
        }
    }
    if (!m_synth || fluid_synth_sfload(m_synth, file.constData(), 1) == FLUID_FAILED) {
        *why = QStringLiteral("soundfont %1 niet te laden").arg(soundFont);
        if (m_synth)
            delete_fluid_synth(m_synth);
        m_synth = nullptr;
        if (m_subset)
            SubsetSoundFontFiles::forget(file);
        m_subset = nullptr;
        return false;
    }
    // As loud as SDL2_mixer 2.6 plays MIDI at full music volume.
    fluid_synth_set_gain(m_synth, 1.2f);
    m_soundFont = soundFont;
    return true;
}

bool FluidMusic::isMidi(const QByteArray &start)
{
    return start.startsWith("MThd");
}

bool FluidMusic::play(const QByteArray &midiFile, const QString &soundFont, int playCount, QString *why)
{
    unhook();
    m_stopped = true;
    if (m_player) {
        delete_fluid_player(m_player);
        m_player = nullptr;
    }
    if (!makeSynth(soundFont, midiPrograms(midiFile), why))
        return false;
    // Clears notes and controller settings the previous tune left on the synthesiser.
    fluid_synth_system_reset(m_synth);
    m_player = new_fluid_player(m_synth);
    if (!m_player || fluid_player_add_mem(m_player, midiFile.constData(), std::size_t(midiFile.size())) != FLUID_OK) {
        *why = QStringLiteral("geen MIDI-bestand");
        return false;
    }
    // 0 plays once, a negative count loops without end (-1), and n plays n times.
    fluid_player_set_loop(m_player, playCount == 0 ? 1 : (playCount < 0 ? -1 : playCount));
    if (fluid_player_play(m_player) != FLUID_OK) {
        *why = QStringLiteral("FluidSynth speelt het niet");
        return false;
    }
    // Reached only when the player runs; each failure path above leaves the music unhooked and
    // m_stopped set.
    m_stopped = false;
    m_hooked = true;
    Mix_HookMusic(&FluidMusic::mix, this);
    return true;
}

void FluidMusic::stop()
{
    unhook();
    m_stopped = true;
    if (m_player)
        fluid_player_stop(m_player);
    if (m_synth)
        fluid_synth_all_sounds_off(m_synth, -1);
}

bool FluidMusic::playing() const
{
    return !m_stopped && m_player && fluid_player_get_status(m_player) == FLUID_PLAYER_PLAYING;
}

void FluidMusic::mix(void *self, std::uint8_t *stream, int bytes)
{
    auto *music = static_cast<FluidMusic *>(self);
    // A stereo frame is 4 bytes, so 4096 bytes give 1024 frames, written with left at offset 0 and
    // right at offset 1 with stride 2, interleaved in place.
    const int frames = bytes / int(2 * sizeof(std::int16_t));
    if (frames > 0)
        fluid_synth_write_s16(music->m_synth, frames, stream, 0, 2, stream, 1, 2);
}
