#pragma once

#include "game/RandomChoice.h"
#include "sound/SoundEffects.h"

#include <QList>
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

// Records what was played ("sound:right", "sound:wrong"), into a log shared with other fakes to
// check the order of events.
class RecordingEffects final : public SoundEffects
{
public:
    explicit RecordingEffects(QStringList &log) : m_log(log) {}
    QList<Effect> played;
    void play(Effect effect) override
    {
        played.append(effect);
        m_log.append(effect == Effect::Right ? QStringLiteral("sound:right") : QStringLiteral("sound:wrong"));
    }

private:
    QStringList &m_log;
};
