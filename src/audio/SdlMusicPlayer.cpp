/*
 * Plays a tune down one of two paths, chosen per file. loadIfChanged looks at the file's first
 * bytes: MIDI files are read whole into m_midi for FluidMusic, and other files are loaded as
 * Mix_Music. play opens the device, loads, and stops whichever path is not needed before starting
 * the other. A path that failed is remembered so it is not reread on every play, and problems are
 * reported once per tune through ProblemReport.
 */
#include "audio/SdlMusicPlayer.h"

#include "audio/AudioDevice.h"

#include <QFile>
#include <QFileInfo>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <utility>

namespace {

// Debian's timgm6mb-soundfont; the system's default General MIDI soundfont otherwise.
constexpr const char *kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr const char *kFallbackSoundFont = "/usr/share/sounds/sf3/default-GM.sf3";
// Far more than any tune of the game; a larger file is not read.
constexpr qint64 kLargestMidiBytes = 1024 * 1024;

} // namespace

// Owns the loaded Mix_Music; a null music marks a MIDI tune, played from m_midi.
struct SdlMusicPlayer::LoadedTune
{
    explicit LoadedTune(Mix_Music *m, QString p) : music(m), path(std::move(p)) {}
    ~LoadedTune()
    {
        if (music)
            Mix_FreeMusic(music);
    }
    LoadedTune(const LoadedTune &) = delete;
    LoadedTune &operator=(const LoadedTune &) = delete;

    Mix_Music *music;
    QString path;
};

SdlMusicPlayer::SdlMusicPlayer(AudioDevice &device)
    : m_device(device)
{
    // Lets the device's sound layer ask whether FluidMusic is sounding; the destructor clears it
    // before this object goes.
    m_device.sounds().setOtherMusic([this] { return m_fluid.playing(); });
}

SdlMusicPlayer::~SdlMusicPlayer()
{
    m_device.sounds().setOtherMusic({});
}

QString SdlMusicPlayer::soundFontPath()
{
    for (const char *candidate : {kSoundFont, kFallbackSoundFont}) {
        const QString path = QString::fromLatin1(candidate);
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

void SdlMusicPlayer::setFile(const QString &path)
{
    m_path = path;
}

void SdlMusicPlayer::setPlayCount(int count)
{
    m_playCount = count;
}

int SdlMusicPlayer::playState() const
{
    // Playing while the device is open and either path sounds.
    return m_device.isOpen() && (m_fluid.playing() || Mix_PlayingMusic()) ? Playing : Stopped;
}

void SdlMusicPlayer::stop()
{
    // Before the device opens nothing can be playing.
    if (!m_device.isOpen())
        return;
    m_fluid.stop();
    Mix_HaltMusic();
}

bool SdlMusicPlayer::loadIfChanged()
{
    // The same path already loaded is not reread.
    if (m_tune && m_tune->path == m_path)
        return true;
    // Only the path that failed last is skipped; another path is tried as usual.
    if (m_path.isEmpty() || m_path == m_failedPath)
        return false;

    // The previous tune is freed before the new one is tried.
    m_tune.reset();
    const auto fail = [this](const char *why) {
        m_problems.once(QStringLiteral("tune ") + m_path, QStringLiteral("muziek %1 niet te spelen (%2)")
                                                              .arg(m_path, QString::fromUtf8(why)));
        m_failedPath = m_path;
        return false;
    };
    m_midi.clear();
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return fail("niet te openen");
    // peek leaves the position at 0, so the read below gets the whole file.
    if (FluidMusic::isMidi(file.peek(4))) {
        if (soundFontPath().isEmpty())
            return fail("geen soundfont gevonden");
        // One byte past the limit, so a larger file shows as too large.
        m_midi = file.read(kLargestMidiBytes + 1);
        if (m_midi.size() > kLargestMidiBytes)
            return fail("te groot");
        // The read reserved room for the largest tune; a tune is a few kilobytes.
        m_midi.squeeze();
        m_tune = std::make_unique<LoadedTune>(nullptr, m_path);
        return true;
    }
    // Closed before SDL2_mixer opens the file again by its name.
    file.close();
    Mix_Music *music = Mix_LoadMUS(QFile::encodeName(m_path).constData());
    if (!music)
        return fail(Mix_GetError());
    m_tune = std::make_unique<LoadedTune>(music, m_path);
    return true;
}

void SdlMusicPlayer::play()
{
    if (!m_device.ensureOpen() || !loadIfChanged())
        return;
    // MIDI tune: SDL2_mixer's music is halted so only one path sounds.
    if (!m_tune->music) {
        Mix_HaltMusic();
        QString why;
        if (!m_fluid.play(m_midi, soundFontPath(), m_playCount, &why))
            m_problems.once(QStringLiteral("tune ") + m_path, QStringLiteral("muziek %1 niet te spelen (%2)").arg(m_path, why));
        return;
    }
    // Any FluidMusic tune is stopped before SDL2_mixer's music starts.
    m_fluid.stop();
    if (Mix_PlayMusic(m_tune->music, m_playCount) != 0)
        std::fprintf(stderr, "smoeltjes: muziek %s niet te spelen (%s)\n", qPrintable(m_path),
                     Mix_GetError());
}
