/*
 * Texts to be spoken go through a queue guarded by m_mutex to a worker thread. The worker builds
 * the samples from a recording, from the voice followed by a recording, or from the voice alone,
 * and stores them in m_ready. The main thread then gets a queued call to synthesised and plays the
 * samples only if that text is still m_wanted. say() either plays a ready text at once or puts it
 * at the front of the queue and sets m_waiting, which keeps the music down until play() or
 * voiceFailed() clears it. useRecordings() bumps a change counter, and the worker throws away any
 * result composed with older recordings.
 */
#include "audio/EspeakSpeech.h"

#include "audio/AudioDevice.h"
#include "audio/EspeakVoice.h"
#include "audio/RecordedName.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace {

// Synthesised texts beyond the last prepared ones and the one wanted now are dropped once they
// take more than this.
constexpr std::size_t kKeptBytes = 3 * 1024 * 1024;
// Between the words before a recorded name and the name.
constexpr int kBeforeNameGapMs = 60;
// The loudness of the voice saying a name, for a recording levelled when the voice gives no sound.
constexpr double kVoiceRms = 3000;

} // namespace

EspeakSpeech::EspeakSpeech(AudioDevice &device, QString voiceDataFolder, QObject *parent)
    : QObject(parent)
    , m_device(device)
    , m_voice(std::make_unique<EspeakVoice>(std::move(voiceDataFolder)))
{
    // Started in the body, so every member the worker reads already exists; it sleeps on m_wake
    // until a text is queued or m_quit is set.
    m_worker = std::thread(&EspeakSpeech::work, this);
}

EspeakSpeech::~EspeakSpeech()
{
    {
        // Set under the lock so the worker's wait predicate cannot miss it; the join that follows
        // makes sure no worker code runs once the members go.
        const std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    m_worker.join();
    release();
    m_device.sounds().holdMusicDown(false);
}

void EspeakSpeech::prepare(const QStringList &texts)
{
    {
        const std::lock_guard lock(m_mutex);
        // Replaces the earlier list, so texts prepared before may now be dropped by dropBeyondCap.
        // A text already ready or queued is not queued twice: preparing ["a", "b"] while "a" is
        // ready queues only "b".
        m_keep = texts;
        for (const QString &text : texts) {
            if (!m_ready.contains(text) && std::find(m_queue.begin(), m_queue.end(), text) == m_queue.end())
                m_queue.push_back(text);
        }
    }
    m_wake.notify_all();
}

void EspeakSpeech::useRecordings(const Recordings &recordings)
{
    {
        const std::lock_guard lock(m_mutex);
        if (recordings == m_recordings)
            return;
        m_recordings = recordings;
        // The worker compares this counter before and after composing a text, so a text it is
        // composing right now is discarded and redone. Ready samples are all stale, and the kept
        // texts are queued again.
        ++m_recordingsChanges;
        m_ready.clear();
        m_readyBytes = 0;
        for (const QString &text : std::as_const(m_keep)) {
            if (std::find(m_queue.begin(), m_queue.end(), text) == m_queue.end())
                m_queue.push_back(text);
        }
    }
    m_wake.notify_all();
}

void EspeakSpeech::say(const QString &text)
{
    Samples samples;
    {
        const std::lock_guard lock(m_mutex);
        if (m_voiceFailed) {
            m_wanted.clear();
        } else {
            m_wanted = text;
            const auto ready = m_ready.constFind(text);
            if (ready != m_ready.constEnd()) {
                // A copy of the shared pointer keeps the samples alive after the lock is released,
                // even if dropBeyondCap erases the entry.
                samples = *ready;
            } else {
                // Wanted now: ahead of everything prepared for later.
                const auto queued = std::find(m_queue.begin(), m_queue.end(), text);
                if (queued != m_queue.end())
                    m_queue.erase(queued);
                // With a queue [b, c, a], say("a") leaves [a, b, c].
                m_queue.push_front(text);
            }
        }
        m_waiting = !m_wanted.isEmpty();
    }
    // Held from here on, so that cutting off the text before does not let the music come up.
    updateMusic();
    // Cuts off the previous text, so each say replaces what was being heard.
    release();
    if (samples)
        play(samples);
    else if (m_waiting)
        m_wake.notify_all();
}

void EspeakSpeech::stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_wanted.clear();
    }
    // With m_waiting false, a late synthesised() call returns early; the worker still finishes the
    // text and stores it.
    m_waiting = false;
    release();
    updateMusic();
}

bool EspeakSpeech::speaking() const
{
    // True from say() until the synthesis arrives, and then for as long as the layer still plays
    // the sound.
    return m_waiting || (m_sound != 0 && m_device.sounds().playing(m_sound));
}

void EspeakSpeech::holdMusicDown(bool hold)
{
    m_held = hold;
    updateMusic();
}

// A text waiting for its synthesis holds the music down already, so it is down when the text comes.
void EspeakSpeech::updateMusic()
{
    m_device.sounds().holdMusicDown(m_held || m_waiting);
}

void EspeakSpeech::waitUntilPrepared()
{
    std::unique_lock lock(m_mutex);
    // m_busy covers the text the worker has taken off the queue but not yet stored.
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
        // Texts requeued by useRecordings or say can reach here a second time; such texts are
        // skipped below when they are already ready.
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
        // Copied under the lock, then the lock is released so the slow synthesis does not block
        // say() or prepare() on the main thread.
        const Recordings recordings = m_recordings;
        const int recordingsChanges = m_recordingsChanges;
        lock.unlock();
        auto samples = std::make_shared<const std::vector<std::int16_t>>(compose(text, recordings));
        // compose has already tried to open the voice, so this only reads the outcome.
        const bool voiceOpen = m_voice->open();
        lock.lock();
        m_busy = false;
        // The result used recordings that have since changed. It is never stored, and it is queued
        // again only if still wanted or kept.
        if (recordingsChanges != m_recordingsChanges) {
            if (text == m_wanted || m_keep.contains(text))
                m_queue.push_front(text);
            continue;
        }
        // After a failure the worker only drains the queue. voiceFailed runs on the object's own
        // thread to end the wait and let the music up.
        if (!voiceOpen) {
            m_voiceFailed = true;
            m_queue.clear();
            report(QStringLiteral("voice"),
                   QStringLiteral("geen spraak mogelijk (%1), het spel speelt zonder spraak verder").arg(m_voice->why()));
            QMetaObject::invokeMethod(this, [this] { voiceFailed(); }, Qt::QueuedConnection);
        } else {
            m_sampleRate = m_voice->sampleRate();
            // An empty result is still stored, so the text is not tried again, and a waiting say()
            // ends through play() without playing a sound.
            if (samples->empty())
                report(QStringLiteral("silent text"), QStringLiteral("\"%1\" gaf geen klank").arg(text));
            // Counted before the cap check: 1,000,000 samples add 2,000,000 bytes.
            m_readyBytes += samples->size() * sizeof(std::int16_t);
            m_ready.insert(text, samples);
            dropBeyondCap();
            QMetaObject::invokeMethod(this, [this, text] { synthesised(text); }, Qt::QueuedConnection);
        }
        if (m_queue.empty())
            m_idle.notify_all();
    }
}

std::vector<std::int16_t> EspeakSpeech::compose(const QString &text, const Recordings &recordings)
{
    // When a text's own recording cannot be used, neither branch returns, and the whole text goes
    // to the voice at the end.
    if (const auto file = recordings.constFind(text); file != recordings.constEnd()) {
        if (std::vector<std::int16_t> heard = recorded(text, *file); !heard.empty())
            return heard;
    } else if (const std::optional<Spoken::NamedSentence> sentence = Spoken::namedSentence(text)) {
        if (const auto named = recordings.constFind(sentence->name); named != recordings.constEnd()) {
            if (const std::vector<std::int16_t> heard = recorded(sentence->name, *named); !heard.empty()) {
                std::vector<std::int16_t> samples = m_voice->synthesise(sentence->before);
                // Appends sampleRate × 60 / 1000 silent samples; at 22050 Hz that is 1323.
                samples.resize(samples.size() + std::size_t(m_voice->sampleRate()) * kBeforeNameGapMs / 1000);
                samples.insert(samples.end(), heard.begin(), heard.end());
                return samples;
            }
        }
    }
    return m_voice->synthesise(text);
}

// As loud as the voice saying the same name.
std::vector<std::int16_t> EspeakSpeech::recorded(const QString &name, const QString &file)
{
    if (!m_voice->open())
        return {};
    const std::vector<std::int16_t> voice = m_voice->synthesise(name);
    // The voice's loudness for the same name is the level target; kVoiceRms is used only when the
    // voice gives no sound for it.
    const double target = voice.empty() ? kVoiceRms : RecordedName::rms(voice);
    RecordedName::Loaded loaded = RecordedName::load(file, m_voice->sampleRate(), target);
    if (loaded.samples.empty())
        report(QStringLiteral("recording ") + file,
               QStringLiteral("opname %1 niet te gebruiken (%2), de stem zegt de naam").arg(file, loaded.why));
    return std::move(loaded.samples);
}

// What is playing has its own converted copy; what is wanted must still be there when the main
// thread comes to play it.
void EspeakSpeech::dropBeyondCap()
{
    // Above the cap, every entry that is neither wanted nor kept is dropped, not just enough to
    // get under it. Kept texts alone can hold more than the cap.
    if (m_readyBytes <= kKeptBytes)
        return;
    for (auto it = m_ready.begin(); it != m_ready.end();) {
        if (it.key() == m_wanted || m_keep.contains(it.key())) {
            ++it;
            continue;
        }
        m_readyBytes -= it.value()->size() * sizeof(std::int16_t);
        it = m_ready.erase(it);
    }
}

void EspeakSpeech::report(const QString &kind, const QString &line)
{
    m_problems.once(kind, line);
}

void EspeakSpeech::synthesised(const QString &text)
{
    // Results that arrive after stop(), or for a text that was replaced by a later say, are
    // ignored.
    if (!m_waiting)
        return;
    Samples samples;
    {
        const std::lock_guard lock(m_mutex);
        if (text != m_wanted)
            return;
        // Null when useRecordings has just cleared m_ready. m_waiting then stays set until the
        // text comes back from the worker.
        samples = m_ready.value(text);
    }
    if (samples)
        play(samples);
}

void EspeakSpeech::voiceFailed()
{
    m_waiting = false;
    updateMusic();
}

void EspeakSpeech::play(const Samples &samples)
{
    int sampleRate = 0;
    {
        const std::lock_guard lock(m_mutex);
        // Once playing, the text is no longer wanted, so dropBeyondCap may drop it. The rate is
        // read under the lock because the worker writes it.
        m_wanted.clear();
        sampleRate = m_sampleRate;
    }
    m_waiting = false;
    SoundLayer &layer = m_device.sounds();
    SoundLayer::Id played = 0;
    SDL_AudioCVT convert;
    if (!samples->empty() && m_device.ensureOpen() && layer.isAttached()
        && SDL_BuildAudioCVT(&convert, AUDIO_S16SYS, 1, sampleRate, AUDIO_S16SYS, Uint8(layer.channels()),
                             layer.frameRate()) >= 0) {
        const std::size_t bytes = samples->size() * sizeof(std::int16_t);
        // Sized len_mult times the input, because SDL_ConvertAudio converts in place; going from
        // mono to stereo at least doubles the length.
        std::vector<std::int16_t> converted(samples->size() * std::size_t(std::max(convert.len_mult, 1)));
        std::memcpy(converted.data(), samples->data(), bytes);
        convert.buf = reinterpret_cast<Uint8 *>(converted.data());
        convert.len = int(bytes);
        if (!convert.needed || SDL_ConvertAudio(&convert) == 0) {
            // With no conversion needed, convert.len still holds the input length.
            converted.resize(std::size_t(convert.needed ? convert.len_cvt : convert.len) / sizeof(std::int16_t));
            played = layer.play(std::move(converted), SoundLayer::Kind::Voice);
        }
        m_sound = played;
        if (played == 0)
            report(QStringLiteral("playback"),
                   QStringLiteral("spraak kan niet worden afgespeeld (%1)").arg(QString::fromUtf8(SDL_GetError())));
    }
    // m_waiting is false now, so the hold this class asks for comes from m_held alone.
    updateMusic();
}

void EspeakSpeech::release()
{
    // Reset to 0 so speaking() no longer looks at a stopped sound.
    if (m_sound != 0) {
        m_device.sounds().stop(m_sound);
        m_sound = 0;
    }
}
