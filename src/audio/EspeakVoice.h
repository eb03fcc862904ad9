#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// The Dutch espeak-ng voice, tuned for young children: a little slower than its default and a
// little higher. It turns a text into 16-bit mono samples, trimmed of the silence around them.
// espeak-ng keeps global state: make one voice per process (it cannot be loaded a second time
// after the first has gone) and use it from one thread at a time.
class EspeakVoice
{
public:
    static constexpr int wordsPerMinute = 140;
    static constexpr int pitch = 58;  // espeak-ng's scale, 50 by default
    static constexpr int pitchRange = 65;  // a livelier melody than the default 50

    // An empty data folder means espeak-ng's own.
    explicit EspeakVoice(QString dataFolder = {});
    ~EspeakVoice();

    EspeakVoice(const EspeakVoice &) = delete;
    EspeakVoice &operator=(const EspeakVoice &) = delete;

    // Loads the voice on the first call. False when it cannot be had; why() then says why.
    bool open();
    QString why() const { return m_why; }
    int sampleRate() const { return m_sampleRate; }

    // Empty when the text gives no sound or synthesis fails.
    std::vector<std::int16_t> synthesise(const QString &text);

private:
    enum class State { NotTried, Open, Failed };

    QString m_dataFolder;
    State m_state = State::NotTried;
    QString m_why;
    int m_sampleRate = 0;
};
