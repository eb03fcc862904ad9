#pragma once

#include "sound/MusicPlayer.h"

#include <QStringList>

// Records every call with its argument. playState answers from a script first, then from
// what play and stop left behind.
class RecordingPlayer final : public MusicPlayer
{
public:
    void setFile(const QString &path) override { calls << QStringLiteral("setFile ") + path; }
    void setPlayCount(int count) override
    {
        calls << QStringLiteral("setPlayCount %1").arg(count);
    }
    int playState() const override
    {
        calls << QStringLiteral("playState");
        return scriptedStates.isEmpty() ? state : scriptedStates.takeFirst();
    }
    void play() override
    {
        calls << QStringLiteral("play");
        state = stateAfterPlay;
    }
    void stop() override
    {
        calls << QStringLiteral("stop");
        state = MusicPlayer::Stopped;
    }

    mutable QStringList calls;
    mutable QList<int> scriptedStates;
    int state = MusicPlayer::Stopped;
    int stateAfterPlay = MusicPlayer::Playing;
};
