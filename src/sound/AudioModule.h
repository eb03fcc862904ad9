#pragma once

#include "core/ProblemReport.h"
#include "sound/AudioBackend.h"

#include <QString>

#include <memory>
#include <optional>

class QLibrary;

// The audio output lives in a module of its own (it brings SDL, SDL2_mixer, FluidSynth and the
// sound server's client with it), loaded when the first sound or tune is played, so none of that is
// loaded while the program starts. The players handed out here stand in for the module's own until
// then. A module that is missing or cannot be loaded is said once on standard error, and the game
// plays on silently.
class AudioModule
{
public:
    explicit AudioModule(QString modulePath);
    ~AudioModule();

    AudioModule(const AudioModule &) = delete;
    AudioModule &operator=(const AudioModule &) = delete;

    EffectPlayer &effects();
    MusicPlayer &music();
    Speech &speech();
    // Starting a recording loads the module; nothing else of the recorder does.
    VoiceRecorder &recorder();

    // The module's backend, loading it on the first call; null without audio.
    AudioBackend *backend();
    // The backend if it has been loaded already; never loads.
    AudioBackend *loadedBackend() const { return m_backend.get(); }

private:
    class Effects;
    class Music;
    class Voice;
    class Recorder;

    QString m_path;
    bool m_tried = false;
    ProblemReport m_problems;
    std::unique_ptr<QLibrary> m_library;
    std::unique_ptr<AudioBackend> m_backend;
    std::unique_ptr<Effects> m_effects;
    std::unique_ptr<Music> m_music;
    std::unique_ptr<Voice> m_speech;
    std::unique_ptr<Recorder> m_recorder;
};
