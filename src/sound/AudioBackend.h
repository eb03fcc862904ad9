#pragma once

#include "sound/EffectPlayer.h"
#include "sound/MusicPlayer.h"
#include "sound/VoiceRecorder.h"
#include "speech/Speech.h"

// Everything the game plays, through one audio device: the one object the audio module hands out.
// A new kind of output (speech, say) is one more accessor here, with its player interface beside
// these, and a raised InterfaceVersion.
class AudioBackend
{
public:
    // A module built for another version refuses to make a backend, so an old module left beside
    // a newer program is never called through a table it does not have.
    static constexpr int InterfaceVersion = 4;

    virtual ~AudioBackend() = default;

    virtual EffectPlayer &effects() = 0;
    virtual MusicPlayer &music() = 0;
    virtual Speech &speech() = 0;
    virtual VoiceRecorder &recorder() = 0;
};

extern "C" {
// The module's one entry point: a new backend, owned by the caller, or null when interfaceVersion
// is not the one the module was built for or nothing could be made.
typedef AudioBackend *CreateAudioBackendFunction(int interfaceVersion);
}

// The entry point's exported name.
inline constexpr const char kCreateAudioBackendSymbol[] = "smoeltjes_create_audio_backend";
