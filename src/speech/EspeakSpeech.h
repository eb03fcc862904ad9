#pragma once

#include "speech/Speech.h"

#include <QHash>
#include <QObject>
#include <QTimer>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class AudioDevice;
class EspeakVoice;

// Speech through espeak-ng, played on the game's audio device over the music, which is turned
// down while someone speaks. Texts are synthesised on a worker thread and kept, so saying a
// prepared text starts at once; saying one not ready yet starts as soon as it is.
// Without a voice it stays silent; each kind of failure (no voice, a text that gives no sound, a
// sound that cannot be played) is said once on stderr.
class EspeakSpeech final : public QObject, public Speech
{
    Q_OBJECT

public:
    // The music plays at this share of its volume while someone speaks.
    static constexpr int duckedMusicPercent = 30;

    explicit EspeakSpeech(AudioDevice &device, QString voiceDataFolder = {}, QObject *parent = nullptr);
    ~EspeakSpeech() override;

    void prepare(const QStringList &texts) override;
    void say(const QString &text) override;
    void stop() override;

    bool speaking() const { return m_chunk != nullptr; }
    // Blocks until every text asked for so far is synthesised (or failed); for benchmarks and tests.
    void waitUntilPrepared();
    // What a prepared text sounds like: mono samples at sampleRate(); empty when not ready.
    std::vector<std::int16_t> preparedSamples(const QString &text) const;
    int sampleRate() const;

private:
    using Samples = std::shared_ptr<const std::vector<std::int16_t>>;

    void work();
    void synthesised(const QString &text);
    void play(const Samples &samples);
    void watchPlaying();
    void release();
    enum class Failure : unsigned { NoVoice = 1, SilentText = 2, Playback = 4 };
    void reportOnce(Failure kind, const QString &line);

    AudioDevice &m_device;
    QString m_wanted;  // what should be heard now; empty when nothing
    unsigned m_reported = 0;  // the Failure kinds said so far

    // Shared with the worker.
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<QString> m_queue;
    QHash<QString, Samples> m_ready;
    QStringList m_keep;  // the texts prepared last: never dropped from m_ready
    std::size_t m_readyBytes = 0;
    int m_sampleRate = 0;
    bool m_busy = false;
    bool m_quit = false;
    bool m_voiceFailed = false;
    std::unique_ptr<EspeakVoice> m_voice;
    std::thread m_worker;

    // Playing (main thread only).
    QTimer m_watch;
    struct Chunk;
    std::unique_ptr<Chunk> m_chunk;
    int m_musicVolume = -1;  // the volume to give back after speaking
    bool m_channelReserved = false;
};
