#include "sound/AudioModule.h"

#include <QLibrary>

#include <utility>

class AudioModule::Effects final : public EffectPlayer
{
public:
    explicit Effects(AudioModule &module) : m_module(module) {}

    void playAndWait(const QByteArray &waveImage) override
    {
        // An empty image, which readWaveImage gives on any failure, returns here before the module
        // would be loaded.
        if (waveImage.isEmpty())
            return;
        if (AudioBackend *backend = m_module.backend())
            backend->effects().playAndWait(waveImage);
    }

private:
    AudioModule &m_module;
};

// Keeps the file and play count until the module is there; only play() loads it.
class AudioModule::Music final : public MusicPlayer
{
public:
    explicit Music(AudioModule &module) : m_module(module) {}

    void setFile(const QString &path) override
    {
        m_path = path;
        if (MusicPlayer *player = target(false))
            player->setFile(path);
    }
    void setPlayCount(int count) override
    {
        m_playCount = count;
        if (MusicPlayer *player = target(false))
            player->setPlayCount(count);
    }
    int playState() const override
    {
        AudioBackend *backend = m_module.loadedBackend();
        // Asking the state never loads the module. Without one the music reads as Stopped, so the
        // on/off switch calls play(), and that does load it.
        return backend ? backend->music().playState() : Stopped;
    }
    void play() override
    {
        if (MusicPlayer *player = target(true))
            player->play();
    }
    void stop() override
    {
        if (MusicPlayer *player = target(false))
            player->stop();
    }

private:
    // With load false the backend is used only if it is already there. The first call that finds a
    // backend passes on the kept file, and the play count if one was set, exactly once; after that
    // the setters forward straight away, so the player misses no setting.
    MusicPlayer *target(bool load)
    {
        AudioBackend *backend = load ? m_module.backend() : m_module.loadedBackend();
        if (!backend)
            return nullptr;
        MusicPlayer &player = backend->music();
        if (!m_handedOver) {
            m_handedOver = true;
            player.setFile(m_path);
            if (m_playCount)
                player.setPlayCount(*m_playCount);
        }
        return &player;
    }

    AudioModule &m_module;
    QString m_path;
    std::optional<int> m_playCount;
    bool m_handedOver = false;
};

// Preparing or saying a text loads the module; nothing else does. A hold asked for before then is
// handed over when it loads.
class AudioModule::Voice final : public Speech
{
public:
    explicit Voice(AudioModule &module) : m_module(module) {}

    void prepare(const QStringList &texts) override
    {
        if (Speech *speech = target(true))
            speech->prepare(texts);
    }
    void say(const QString &text) override
    {
        if (Speech *speech = target(true))
            speech->say(text);
    }
    void stop() override
    {
        if (Speech *speech = target(false))
            speech->stop();
    }
    bool speaking() const override
    {
        AudioBackend *backend = m_module.loadedBackend();
        return backend && backend->speech().speaking();
    }
    void holdMusicDown(bool hold) override
    {
        m_held = hold;
        if (Speech *speech = target(false))
            speech->holdMusicDown(hold);
    }
    void useRecordings(const Recordings &recordings) override
    {
        m_recordings = recordings;
        if (Speech *speech = target(false))
            speech->useRecordings(recordings);
    }

private:
    // Same handover as in Music: a hold asked for and recordings given before the load reach the
    // backend's speech once, the first time it is found. A hold of false and an empty set of
    // recordings are not passed on.
    Speech *target(bool load)
    {
        AudioBackend *backend = load ? m_module.backend() : m_module.loadedBackend();
        if (!backend)
            return nullptr;
        Speech &speech = backend->speech();
        if (!m_handedOver) {
            m_handedOver = true;
            if (m_held)
                speech.holdMusicDown(true);
            if (!m_recordings.isEmpty())
                speech.useRecordings(m_recordings);
        }
        return &speech;
    }

    AudioModule &m_module;
    bool m_held = false;
    Recordings m_recordings;
    bool m_handedOver = false;
};

class AudioModule::Recorder final : public VoiceRecorder
{
public:
    explicit Recorder(AudioModule &module) : m_module(module) {}

    Start start() override
    {
        AudioBackend *backend = m_module.backend();
        // Without a backend this reads as no microphone, so the game goes on without a recording.
        return backend ? backend->recorder().start() : Start::NoMicrophone;
    }
    void stop() override
    {
        if (AudioBackend *backend = m_module.loadedBackend())
            backend->recorder().stop();
    }
    bool recording() const override
    {
        AudioBackend *backend = m_module.loadedBackend();
        return backend && backend->recorder().recording();
    }
    RecordedTake take() const override
    {
        AudioBackend *backend = m_module.loadedBackend();
        return backend ? backend->recorder().take() : RecordedTake{};
    }

private:
    AudioModule &m_module;
};

AudioModule::AudioModule(QString modulePath)
    : m_path(std::move(modulePath))
    , m_effects(std::make_unique<Effects>(*this))
    , m_music(std::make_unique<Music>(*this))
    , m_speech(std::make_unique<Voice>(*this))
    , m_recorder(std::make_unique<Recorder>(*this))
{
}

// The backend goes first: its code is in the library. The library stays loaded until the process
// ends, as threads of the sound libraries may still be winding down.
AudioModule::~AudioModule() = default;

EffectPlayer &AudioModule::effects() { return *m_effects; }
MusicPlayer &AudioModule::music() { return *m_music; }
Speech &AudioModule::speech() { return *m_speech; }
VoiceRecorder &AudioModule::recorder() { return *m_recorder; }

AudioBackend *AudioModule::backend()
{
    // Only the first call tries. A failed load is never retried and its reason is reported once;
    // later calls give the same pointer, null or not.
    if (m_tried)
        return m_backend.get();
    m_tried = true;

    m_library = std::make_unique<QLibrary>(m_path);
    QString why;
    if (!m_library->load()) {
        why = m_library->errorString();
    } else if (auto *create = reinterpret_cast<CreateAudioBackendFunction *>(
                   m_library->resolve(kCreateAudioBackendSymbol))) {
        // The module gives null when its own version differs from the one passed, as the entry
        // point's contract says.
        m_backend.reset(create(AudioBackend::InterfaceVersion));
        if (!m_backend)
            why = QStringLiteral("de geluidsmodule past niet bij dit programma");
    } else {
        why = m_library->errorString();
    }
    if (!m_backend)
        m_problems.once(QStringLiteral("module"),
                        QStringLiteral("geen geluid mogelijk (%1), het spel speelt stil verder").arg(why));
    return m_backend.get();
}
