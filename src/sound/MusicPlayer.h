#pragma once

#include <QString>

// Plays one tune file in the background, a set number of times.
class MusicPlayer
{
public:
    static constexpr int Stopped = 0;
    static constexpr int Playing = 2;

    virtual ~MusicPlayer() = default;

    virtual void setFile(const QString &path) = 0;
    virtual void setPlayCount(int count) = 0;
    // Playing, Stopped, or any other value for a state the game leaves alone.
    virtual int playState() const = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
};
