#pragma once

#include "game/RandomChoice.h"
#include "sound/EffectPlayer.h"

#include <QByteArray>
#include <QStringList>

#include <map>

// Gives a chosen value for each n (1 when none was chosen).
class FixedChoice final : public RandomChoice
{
public:
    std::map<int, int> valueFor;
    int upTo(int n) override
    {
        const auto it = valueFor.find(n);
        return it == valueFor.end() ? 1 : it->second;
    }
};

// Records what was played, into a log shared with other fakes to check the order of events.
class RecordingEffects final : public EffectPlayer
{
public:
    explicit RecordingEffects(QStringList &log) : m_log(log) {}
    QList<QByteArray> played;
    void playAndWait(const QByteArray &waveImage) override
    {
        played.append(waveImage);
        m_log.append(QStringLiteral("sound:") + QString::fromLatin1(waveImage));
    }

private:
    QStringList &m_log;
};
