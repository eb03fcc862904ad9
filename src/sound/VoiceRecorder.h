#pragma once

#include <cstdint>
#include <vector>

// What the microphone heard: 16-bit mono samples.
struct RecordedTake
{
    std::vector<std::int16_t> samples;
    int sampleRate = 0;
};

// Records a name through the computer's microphone: while asked, up to a few seconds.
class VoiceRecorder
{
public:
    enum class Start {
        Recording,
        NoMicrophone,  // nothing to record with: the rest of the game goes on as ever
    };

    // Recording stops by itself here.
    static constexpr int longestMs = 6000;

    virtual ~VoiceRecorder() = default;

    // Opens the default microphone and records, dropping what was recorded before.
    virtual Start start() = 0;
    // Stops recording; what was recorded is kept for take().
    virtual void stop() = 0;
    // From start() until stop() or the longest recording has been reached.
    virtual bool recording() const = 0;
    // What has been recorded so far.
    virtual RecordedTake take() const = 0;
};

// For machines without audio, and for tests.
class NoVoiceRecorder final : public VoiceRecorder
{
public:
    Start start() override { return Start::NoMicrophone; }
    void stop() override {}
    bool recording() const override { return false; }
    RecordedTake take() const override { return {}; }
};
