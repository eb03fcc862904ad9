#pragma once

#include "audio/MidiPrograms.h"
#include "audio/SoundFontSubset.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_player_t;

// Standard MIDI Files played by FluidSynth, driven directly and mixed in through SDL2_mixer's
// music hook: one synthesiser for the process, made at the first tune, with far fewer voices than
// FluidSynth's default, only the presets of the instruments the tunes choose, and only the samples
// those use in memory.
// SDL2_mixer's own MIDI playing makes a synthesiser with every sample of the soundfont for each tune.
class FluidMusic
{
public:
    // More notes at once than any of the game's tunes has; FluidSynth's own default is 256.
    static constexpr int polyphony = 64;

    FluidMusic();
    ~FluidMusic();

    FluidMusic(const FluidMusic &) = delete;
    FluidMusic &operator=(const FluidMusic &) = delete;

    // Plays the tune `playCount` times (as Mix_PlayMusic counts: 0 once, negative forever) on the
    // open mixer. False, with why, when it cannot be played.
    bool play(const QByteArray &midiFile, const QString &soundFont, int playCount, QString *why);
    // Whether the file image is a Standard MIDI File, to be played here.
    static bool isMidi(const QByteArray &start);
    // Silent at once.
    void stop();
    // From play() until the tune's last note, or stop().
    bool playing() const;

private:
    static void mix(void *self, std::uint8_t *stream, int bytes);
    bool makeSynth(const QString &soundFont, const std::optional<MidiPrograms> &programs, QString *why);
    void unhook();

    _fluid_hashtable_t *m_settings = nullptr;
    _fluid_synth_t *m_synth = nullptr;
    _fluid_player_t *m_player = nullptr;
    QString m_soundFont;
    // The soundfont as the synthesiser reads it: only the presets of m_programs (null: all).
    std::shared_ptr<const SoundFontSubset> m_subset;
    MidiPrograms m_programs;
    bool m_hooked = false;
    std::atomic<bool> m_stopped{true};
};
