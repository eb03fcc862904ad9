#pragma once

#include "audio/SoundLayer.h"
#include "core/ProblemReport.h"

#include <QByteArray>

// The process's one SDL audio + SDL2_mixer device. Owned by the program and passed by reference to
// the players, which must not outlive it. Nothing is opened until the first sound or tune needs it,
// so the game starts without paying for audio.
class AudioDevice
{
public:
    // The fallback driver is tried when the usual one (or the one named in SDL_AUDIODRIVER) fails.
    explicit AudioDevice(QByteArray fallbackDriver = QByteArrayLiteral("dummy"));
    ~AudioDevice();

    AudioDevice(const AudioDevice &) = delete;
    AudioDevice &operator=(const AudioDevice &) = delete;

    // Opens the device on the first call. False means no audio at all: callers then stay silent.
    bool ensureOpen();
    bool isOpen() const { return m_state == State::Open; }
    // Where the effects and the speech are played, over the music.
    SoundLayer &sounds() { return m_sounds; }

private:
    enum class State { NotTried, Open, Silent };

    bool tryOpen();
    void quietFluidSynth();

    QByteArray m_fallbackDriver;
    State m_state = State::NotTried;
    bool m_driverHintSet = false;
    void *m_fluidSynth = nullptr;
    ProblemReport m_problems;
    SoundLayer m_sounds;  // mixed into the output until the destructor closes the device
};
