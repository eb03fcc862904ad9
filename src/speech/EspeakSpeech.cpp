/*
 * Splits speech over two threads: a worker takes texts off the front of m_queue, synthesises them
 * without m_mutex held, keeps the samples in m_ready and posts synthesised() to the main thread.
 * say() plays a ready text at once, else puts it first in the queue and leaves m_wanted set for
 * synthesised(). Playing converts the samples to the mixer's format and lowers the music, and a
 * timer calls release() once the channel falls silent.
 */
#include "speech/EspeakSpeech.h"

#include "sound/AudioDevice.h"
#include "speech/EspeakVoice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstring>

namespace {

// Kept for speech alone, so an effect never takes its place or is cut off by it.
constexpr int kChannel = 0;
// Synthesised texts beyond the last prepared ones are dropped once they take more than this.
constexpr std::size_t kKeptBytes = 3 * 1024 * 1024;
constexpr int kWatchMs = 40;

} // namespace

// The destructor frees the mixer chunk while the buffer it points into still exists, and copying
// is deleted so neither is freed twice.
struct EspeakSpeech::Chunk
{
    std::vector<Uint8> buffer;  // the converted samples; Mix_QuickLoad_RAW does not own them
    Mix_Chunk *chunk = nullptr;

    Chunk() = default;
    Chunk(const Chunk &) = delete;
    Chunk &operator=(const Chunk &) = delete;
    ~Chunk()
    {
        if (chunk)
            Mix_FreeChunk(chunk);
    }
};

EspeakSpeech::EspeakSpeech(AudioDevice &device, QString voiceDataFolder, QObject *parent)
    : QObject(parent)
    , m_device(device)
    , m_voice(std::make_unique<EspeakVoice>(std::move(voiceDataFolder)))
{
    m_watch.setInterval(kWatchMs);
    connect(&m_watch, &QTimer::timeout, this, &EspeakSpeech::watchPlaying);
    m_worker = std::thread(&EspeakSpeech::work, this);
}

EspeakSpeech::~EspeakSpeech()
{
    {
        // Set under the lock so the worker cannot miss it between its check and its wait; join
        // precedes release() and the voice's destruction.
        const std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    m_worker.join();
    release();
}

void EspeakSpeech::prepare(const QStringList &texts)
{
    {
        const std::lock_guard lock(m_mutex);
        // The latest list replaces the kept set, so texts of earlier lists become droppable once
        // the store grows past its limit.
        m_keep = texts;
        for (const QString &text : texts) {
            if (!m_ready.contains(text) && std::find(m_queue.begin(), m_queue.end(), text) == m_queue.end())
                m_queue.push_back(text);
        }
    }
    m_wake.notify_all();
}

void EspeakSpeech::say(const QString &text)
{
    // The new text is remembered only after the old sound is cut off, so synthesised() can start
    // it later.
    release();
    m_wanted = text;
    Samples samples;
    {
        const std::lock_guard lock(m_mutex);
        const auto ready = m_ready.constFind(text);
        if (ready != m_ready.constEnd()) {
            samples = *ready;
        } else if (!m_voiceFailed) {
            // Wanted now: ahead of everything prepared for later.
            const auto queued = std::find(m_queue.begin(), m_queue.end(), text);
            if (queued != m_queue.end())
                m_queue.erase(queued);
            m_queue.push_front(text);
        }
    }
    if (samples)
        play(samples);
    else
        m_wake.notify_all();
}

void EspeakSpeech::stop()
{
    m_wanted.clear();
    release();
}

void EspeakSpeech::waitUntilPrepared()
{
    std::unique_lock lock(m_mutex);
    // An empty queue is not enough: the worker pops a text before synthesising it, so m_busy
    // covers the last one still being made.
    m_idle.wait(lock, [this] { return (m_queue.empty() || m_voiceFailed) && !m_busy; });
}

std::vector<std::int16_t> EspeakSpeech::preparedSamples(const QString &text) const
{
    const std::lock_guard lock(m_mutex);
    const Samples samples = m_ready.value(text);
    return samples ? *samples : std::vector<std::int16_t>{};
}

int EspeakSpeech::sampleRate() const
{
    const std::lock_guard lock(m_mutex);
    return m_sampleRate;
}

void EspeakSpeech::work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_quit || !m_queue.empty(); });
        if (m_quit)
            break;
        const QString text = m_queue.front();
        m_queue.pop_front();
        if (m_voiceFailed || m_ready.contains(text)) {
            m_idle.notify_all();
            continue;
        }
        m_busy = true;
        // Unlocked while espeak runs, so say() and prepare() on the main thread never wait for
        // synthesis.
        lock.unlock();
        auto samples = std::make_shared<const std::vector<std::int16_t>>(m_voice->synthesise(text));
        const bool voiceOpen = m_voice->open();
        lock.lock();
        m_busy = false;
        if (!voiceOpen) {
            m_voiceFailed = true;
            m_queue.clear();
            reportOnce(Failure::NoVoice, QStringLiteral("geen spraak mogelijk (%1), het spel speelt zonder spraak verder")
                                             .arg(m_voice->why()));
        } else {
            m_sampleRate = m_voice->sampleRate();
            if (samples->empty())
                reportOnce(Failure::SilentText, QStringLiteral("\"%1\" gaf geen klank").arg(text));
            m_readyBytes += samples->size() * sizeof(std::int16_t);
            m_ready.insert(text, samples);
            // Past 3 MB every text not in the latest prepare() list goes, the new one too unless
            // kept: 2 MB kept plus 1.5 MB older leaves 2 MB.
            if (m_readyBytes > kKeptBytes) {
                for (auto it = m_ready.begin(); it != m_ready.end();) {
                    if (m_keep.contains(it.key())) {
                        ++it;
                        continue;
                    }
                    m_readyBytes -= it.value()->size() * sizeof(std::int16_t);
                    it = m_ready.erase(it);
                }
            }
            // Queued to this object's thread, the main one, where all playing happens; it runs
            // later, never under this lock.
            QMetaObject::invokeMethod(this, [this, text] { synthesised(text); }, Qt::QueuedConnection);
        }
        if (m_queue.empty())
            m_idle.notify_all();
    }
}

// Called with m_mutex held: the worker and the main thread both report.
void EspeakSpeech::reportOnce(Failure kind, const QString &line)
{
    // Each kind is one bit, so it is printed once: NoVoice then Playback leaves m_reported at 5.
    if (m_reported & unsigned(kind))
        return;
    m_reported |= unsigned(kind);
    std::fprintf(stderr, "smoeltjes: %s\n", qPrintable(line));
}

void EspeakSpeech::synthesised(const QString &text)
{
    if (text != m_wanted || m_chunk)
        return;
    Samples samples;
    {
        const std::lock_guard lock(m_mutex);
        samples = m_ready.value(text);
    }
    if (samples)
        play(samples);
}

void EspeakSpeech::play(const Samples &samples)
{
    // Cleared first, so a later synthesised() for the same text does not start it again.
    m_wanted.clear();
    if (samples->empty() || !m_device.ensureOpen())
        return;
    int sampleRate = 0;
    {
        const std::lock_guard lock(m_mutex);
        sampleRate = m_sampleRate;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    SDL_AudioCVT convert;
    // Mix_QuerySpec gives 0 when the mixer is not open; conversion runs from mono 16-bit at the
    // voice's rate.
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0
        || SDL_BuildAudioCVT(&convert, AUDIO_S16SYS, 1, sampleRate, format, Uint8(channels), frequency) < 0)
        return;
    if (!m_channelReserved) {
        Mix_ReserveChannels(kChannel + 1);
        m_channelReserved = true;
    }
    auto chunk = std::make_unique<Chunk>();
    const std::size_t bytes = samples->size() * sizeof(std::int16_t);
    // Room for the converter's growth: 10000 samples are 20000 bytes, and a len_mult of 4 makes
    // the buffer 80000.
    chunk->buffer.resize(bytes * std::size_t(std::max(convert.len_mult, 1)));
    std::memcpy(chunk->buffer.data(), samples->data(), bytes);
    convert.buf = chunk->buffer.data();
    convert.len = int(bytes);
    if (convert.needed && SDL_ConvertAudio(&convert) != 0)
        return;
    const auto converted = Uint32(convert.needed ? convert.len_cvt : convert.len);
    chunk->chunk = Mix_QuickLoad_RAW(chunk->buffer.data(), converted);
    if (!chunk->chunk || Mix_PlayChannel(kChannel, chunk->chunk, 0) < 0) {
        const std::lock_guard lock(m_mutex);
        reportOnce(Failure::Playback,
                   QStringLiteral("spraak kan niet worden afgespeeld (%1)").arg(QString::fromUtf8(Mix_GetError())));
        return;
    }
    m_chunk = std::move(chunk);
    // Stored only when none is stored yet, so a lowered level is never given back: 128 plays at
    // 38, returns to 128.
    if (m_musicVolume < 0) {
        m_musicVolume = Mix_VolumeMusic(-1);
        Mix_VolumeMusic(m_musicVolume * duckedMusicPercent / 100);
    }
    m_watch.start();
}

void EspeakSpeech::watchPlaying()
{
    if (!m_chunk || !Mix_Playing(kChannel))
        release();
}

void EspeakSpeech::release()
{
    m_watch.stop();
    // With the device closed there is no channel to halt and no music volume to give back.
    if (!m_device.isOpen())
        return;
    if (m_chunk) {
        Mix_HaltChannel(kChannel);
        m_chunk.reset();
    }
    if (m_musicVolume >= 0) {
        Mix_VolumeMusic(m_musicVolume);
        m_musicVolume = -1;
    }
}
