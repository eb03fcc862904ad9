/*
 * Drives the background music through a MusicPlayer: it picks a tune's file by number from the
 * tunes table, turns the file name into a path with the lookup given at construction, and starts,
 * stops or switches the tune.
 */
#include "sound/Music.h"

#include "core/AppPaths.h"

#include <utility>

Music::Music(MusicPlayer &player, TuneLookup tuneLookup)
    : m_player(player)
    , m_tuneLookup(std::move(tuneLookup))
{
}

Music::Music(MusicPlayer &player, const AppPaths &paths)
    : Music(player, [paths](const QString &fileName) { return paths.tune(fileName); })
{
}

QString Music::tuneFileName(int number)
{
    if (number < FirstTune || number > LastTune)
        return {};
    // Number 3 reads tunes[2], "highreel.mid".
    return QString::fromLatin1(tunes[std::size_t(number - FirstTune)].fileName);
}

QString Music::tuneCaption(int number)
{
    if (number < FirstTune || number > LastTune)
        return {};
    return QString::fromLatin1(tunes[std::size_t(number - FirstTune)].caption);
}

QString Music::tunePath(int number) const
{
    const QString fileName = tuneFileName(number);
    return fileName.isEmpty() ? QString() : m_tuneLookup(fileName);
}

void Music::startMuziek()
{
    m_player.setFile(tunePath(StartTune));
    m_player.play();
}

void Music::muziekAanUit()
{
    if (m_player.playState() == MusicPlayer::Playing) {
        m_player.stop();
        return;
    }
    // Looked at afresh: only a plainly stopped player is started, any state in between is left alone.
    if (m_player.playState() == MusicPlayer::Stopped)
        m_player.play();
}

void Music::kiesMuziek()
{
    m_player.stop();
    bool isNumber = false;
    // Spaces are trimmed, so " 3 " picks tune 3. Text that is no number, or lies outside 1..8,
    // keeps the file set before, and that file is still played 20 times.
    const int number = m_musicNumberText.trimmed().toInt(&isNumber);
    if (isNumber && number >= FirstTune && number <= LastTune)
        m_player.setFile(tunePath(number));
    m_player.setPlayCount(PlayCount);
    m_player.play();
}

bool Music::isPlaying() const
{
    return m_player.playState() == MusicPlayer::Playing;
}

void Music::startUp()
{
    // Traced: when the player reports Playing, the first switch stops it, and the second, now
    // seeing Stopped, plays it again.
    startMuziek();
    muziekAanUit();
    muziekAanUit();
}
