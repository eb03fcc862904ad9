#pragma once

#include "game/Clock.h"
#include "speech/Speech.h"

#include <QList>
#include <QStringList>

// A voice that takes time on the test's clock: each text lasts 80 ms a character, about what the
// Dutch voice needs for a name. It keeps what was said, when, and whether it was heard whole.
class TimedSpeech final : public Speech
{
public:
    static constexpr qint64 msPerCharacter = 80;

    struct Said
    {
        QString text;
        qint64 from = 0;
        qint64 to = 0;       // when it ended or was cut off
        bool whole = false;
    };

    explicit TimedSpeech(QStringList &) {}

    // Set by the test before anything is said.
    const Clock *clock = nullptr;
    QList<Said> said;
    QList<bool> holds;

    static qint64 length(const QString &text) { return text.size() * msPerCharacter; }

    void prepare(const QStringList &) override {}
    void say(const QString &text) override
    {
        cut();
        said.append({text, now(), now() + length(text), true});
    }
    void stop() override { cut(); }
    bool speaking() const override { return !said.isEmpty() && said.last().whole && now() < said.last().to; }
    void holdMusicDown(bool hold) override { holds.append(hold); }

private:
    qint64 now() const { return clock->milliseconds(); }
    void cut()
    {
        if (speaking()) {
            said.last().to = now();
            said.last().whole = false;
        }
    }
};
