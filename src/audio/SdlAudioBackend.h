/*
 * One backend that owns the audio device and hands each player a reference to it.
 */
#pragma once

#include "audio/AudioDevice.h"
#include "audio/EspeakSpeech.h"
#include "audio/SdlEffectPlayer.h"
#include "audio/SdlMusicPlayer.h"
#include "audio/SdlVoiceRecorder.h"
#include "sound/AudioBackend.h"

// The SDL2_mixer players, sharing one device that opens at the first sound.
class SdlAudioBackend final : public AudioBackend
{
public:
    SdlAudioBackend() = default;

    EffectPlayer &effects() override { return m_effects; }
    MusicPlayer &music() override { return m_music; }
    Speech &speech() override { return m_speech; }
    VoiceRecorder &recorder() override { return m_recorder; }

private:
    // Declared first, so it is built before the players that hold it and destroyed after them.
    AudioDevice m_device;
    SdlEffectPlayer m_effects{m_device};
    SdlMusicPlayer m_music{m_device};
    EspeakSpeech m_speech{m_device};
    SdlVoiceRecorder m_recorder{m_device};
};
