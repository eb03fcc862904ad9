#pragma once

#include "audio/FluidMusic.h"
#include "core/ProblemReport.h"
#include "sound/MusicPlayer.h"

#include <memory>

class AudioDevice;

// Plays Standard MIDI Files through FluidSynth with a General MIDI soundfont (see FluidMusic), and
// any other tune SDL2_mixer reads through SDL2_mixer. A tune is loaded at play time, and only when
// its file has changed.
// Without a device, soundfont or readable tune it stays silent and says so on stderr, once a tune.
class SdlMusicPlayer final : public MusicPlayer
{
public:
    explicit SdlMusicPlayer(AudioDevice &device);
    ~SdlMusicPlayer() override;

    SdlMusicPlayer(const SdlMusicPlayer &) = delete;
    SdlMusicPlayer &operator=(const SdlMusicPlayer &) = delete;

    void setFile(const QString &path) override;
    void setPlayCount(int count) override;
    int playState() const override;
    void play() override;
    void stop() override;

    // The soundfont tunes are played with; empty when none is installed.
    static QString soundFontPath();

private:
    struct LoadedTune;

    bool loadIfChanged();
    bool playMidi();

    AudioDevice &m_device;
    QString m_path;
    int m_playCount = 20;
    std::unique_ptr<LoadedTune> m_tune;
    QByteArray m_midi;  // the tune FluidMusic plays, when it is a MIDI file
    FluidMusic m_fluid;
    QString m_failedPath; // not tried again on every play
    ProblemReport m_problems;
};
