// The audio module's entry point, the only symbol it exports (named by kCreateAudioBackendSymbol).

#include "audio/SdlAudioBackend.h"

#include <new>
#include <type_traits>

extern "C" __attribute__((visibility("default"))) AudioBackend *smoeltjes_create_audio_backend(int interfaceVersion)
{
    if (interfaceVersion != AudioBackend::InterfaceVersion)
        return nullptr;
    return new (std::nothrow) SdlAudioBackend;
}

static_assert(std::is_same_v<decltype(smoeltjes_create_audio_backend), CreateAudioBackendFunction>);
