#pragma once

#include "core/ProblemReport.h"
#include "sound/MusicPlayer.h"

#include <memory>

class AudioDevice;

// Plays Standard MIDI Files through SDL2_mixer's FluidSynth with a General MIDI soundfont.
// A tune is loaded at play time, and only when its file has changed: loading costs up to 100 ms.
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

    AudioDevice &m_device;
    QString m_path;
    int m_playCount = 20;
    std::unique_ptr<LoadedTune> m_tune;
    QString m_failedPath; // not tried again on every play
    ProblemReport m_problems;
};
