#pragma once

#include "core/ProblemReport.h"
#include "speech/Speech.h"

#include <QHash>
#include <QObject>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class AudioDevice;
class EspeakVoice;

// Speech through espeak-ng, played on the game's audio device over the music, which fades down
// before a text is heard and back up after it (or after the hold). Texts are synthesised on a
// worker thread and kept, so saying a prepared text starts at once, or as soon as the music is
// down; saying one not ready yet starts as soon as it is.
// A name someone recorded is heard in place of the voice's, alone or at the end of a sentence,
// as loud as the voice; a recording that cannot be used leaves the name to the voice.
// Without a voice it stays silent; each kind of failure (no voice, a text that gives no sound, a
// sound that cannot be played) is said once on stderr.
class EspeakSpeech final : public QObject, public Speech
{
    Q_OBJECT

public:
    explicit EspeakSpeech(AudioDevice &device, QString voiceDataFolder = {}, QObject *parent = nullptr);
    ~EspeakSpeech() override;

    void prepare(const QStringList &texts) override;
    void say(const QString &text) override;
    void stop() override;
    bool speaking() const override;
    void holdMusicDown(bool hold) override;
    void useRecordings(const Recordings &recordings) override;

    // Blocks until every text asked for so far is synthesised (or failed); for benchmarks and tests.
    void waitUntilPrepared();
    // What a prepared text sounds like: mono samples at sampleRate(); empty when not ready.
    std::vector<std::int16_t> preparedSamples(const QString &text) const;
    int sampleRate() const;

private:
    using Samples = std::shared_ptr<const std::vector<std::int16_t>>;

    void work();
    std::vector<std::int16_t> compose(const QString &text, const Recordings &recordings);
    std::vector<std::int16_t> recorded(const QString &name, const QString &file);
    void synthesised(const QString &text);
    void dropBeyondCap();
    void play(const Samples &samples);
    void voiceFailed();
    void release();
    void updateMusic();
    void report(const QString &kind, const QString &line);

    AudioDevice &m_device;
    ProblemReport m_problems;

    // Shared with the worker.
    mutable std::mutex m_mutex;
    QString m_wanted;  // what should be heard now; empty when nothing. Never dropped from m_ready
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<QString> m_queue;
    QHash<QString, Samples> m_ready;
    QStringList m_keep;  // the texts prepared last: never dropped from m_ready
    Recordings m_recordings;
    int m_recordingsChanges = 0;  // a text composed with recordings that have changed since is done again
    std::size_t m_readyBytes = 0;
    int m_sampleRate = 0;
    bool m_busy = false;
    bool m_quit = false;
    bool m_voiceFailed = false;
    std::unique_ptr<EspeakVoice> m_voice;
    std::thread m_worker;

    // Playing (main thread only).
    std::uint64_t m_sound = 0;  // on the device's sound layer; 0 when none
    bool m_waiting = false;  // said, and waiting for its synthesis
    bool m_held = false;
};
