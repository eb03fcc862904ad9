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

} // namespace

struct SdlMusicPlayer::LoadedTune
{
    explicit LoadedTune(Mix_Music *m, QString p) : music(m), path(std::move(p)) {}
    ~LoadedTune() { Mix_FreeMusic(music); }
    LoadedTune(const LoadedTune &) = delete;
    LoadedTune &operator=(const LoadedTune &) = delete;

    Mix_Music *music;
    QString path;
};

SdlMusicPlayer::SdlMusicPlayer(AudioDevice &device)
    : m_device(device)
{
}

SdlMusicPlayer::~SdlMusicPlayer() = default;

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
    return m_device.isOpen() && Mix_PlayingMusic() ? Playing : Stopped;
}

void SdlMusicPlayer::stop()
{
    if (m_device.isOpen())
        Mix_HaltMusic();
}

bool SdlMusicPlayer::loadIfChanged()
{
    if (m_tune && m_tune->path == m_path)
        return true;
    if (m_path.isEmpty() || m_path == m_failedPath)
        return false;

    m_tune.reset();
    const auto fail = [this](const char *why) {
        m_problems.once(QStringLiteral("tune ") + m_path, QStringLiteral("muziek %1 niet te spelen (%2)")
                                                              .arg(m_path, QString::fromLocal8Bit(why)));
        m_failedPath = m_path;
        return false;
    };
    const QString soundFont = soundFontPath();
    if (soundFont.isEmpty())
        return fail("geen soundfont gevonden");
    Mix_SetSoundFonts(QFile::encodeName(soundFont).constData());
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
    if (Mix_PlayMusic(m_tune->music, m_playCount) != 0)
        std::fprintf(stderr, "smoeltjes: muziek %s niet te spelen (%s)\n", qPrintable(m_path),
                     Mix_GetError());
}
