#include "audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <utility>

namespace {

// FluidSynth's logging, looked up at run time so building needs no FluidSynth headers.
constexpr const char *kFluidSynthLibrary = "libfluidsynth.so.3";
constexpr int kFluidPanic = 0;
constexpr int kFluidDebug = 4;
using FluidLogFunction = void (*)(int level, const char *message, void *data);
using FluidSetLogFunction = FluidLogFunction (*)(int level, FluidLogFunction function, void *data);

void ignoreFluidSynthMessage(int, const char *, void *) {}

} // namespace

AudioDevice::AudioDevice(QByteArray fallbackDriver)
    : m_fallbackDriver(std::move(fallbackDriver))
{
}

AudioDevice::~AudioDevice()
{
    if (m_state == State::Open) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (m_fluidSynth)
        SDL_UnloadObject(m_fluidSynth);
    if (m_driverHintSet)
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

bool AudioDevice::tryOpen()
{
    // SDL would otherwise turn SIGTERM and SIGINT into quit events that nobody reads, and the
    // game could no longer be stopped by the session or the desktop.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

bool AudioDevice::ensureOpen()
{
    if (m_state != State::NotTried)
        return m_state == State::Open;

    m_state = State::Silent;
    if (tryOpen()) {
        m_state = State::Open;
    } else if (!m_fallbackDriver.isEmpty()) {
        // SDL does not fall back by itself. Override, since a normal hint loses to SDL_AUDIODRIVER.
        m_driverHintSet = true;
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, m_fallbackDriver.constData(), SDL_HINT_OVERRIDE);
        if (tryOpen())
            m_state = State::Open;
    }
    if (m_state == State::Open) {
        Mix_Init(MIX_INIT_MID);
        quietFluidSynth();
        if (!m_sounds.attach())
            m_problems.once(QStringLiteral("layer"),
                            QStringLiteral("geluiden en spraak niet te spelen, alleen de muziek speelt"));
        if (m_driverHintSet)
            m_problems.once(QStringLiteral("fallback"),
                            QStringLiteral("geen geluidskaart gevonden, het spel speelt stil verder"));
    } else {
        m_problems.once(QStringLiteral("device"),
                        QStringLiteral("geen geluid mogelijk (%1), het spel speelt stil verder")
                            .arg(QString::fromLocal8Bit(SDL_GetError())));
    }
    return m_state == State::Open;
}

void AudioDevice::quietFluidSynth()
{
    // A damaged tune makes FluidSynth complain on stderr for every block it renders; the music
    // player reports a tune it cannot load itself, once. Panics still get through.
    m_fluidSynth = SDL_LoadObject(kFluidSynthLibrary);
    if (!m_fluidSynth) {
        SDL_ClearError();
        return;
    }
    const auto setLogFunction = reinterpret_cast<FluidSetLogFunction>(
        SDL_LoadFunction(m_fluidSynth, "fluid_set_log_function"));
    if (!setLogFunction)
        return;
    for (int level = kFluidPanic + 1; level <= kFluidDebug; ++level)
        setLogFunction(level, ignoreFluidSynthMessage, nullptr);
}
