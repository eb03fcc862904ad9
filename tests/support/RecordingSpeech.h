#pragma once

#include "speech/Speech.h"

#include <QList>
#include <QStringList>

// Records what the game asks to be said, into a log it may share with other fakes so the order
// of sounds, speech and messages can be checked: "say:<text>", "stop", "hold music down",
// "release music", and the prepared texts. A text said is being spoken until the test ends it.
class RecordingSpeech final : public Speech
{
public:
    explicit RecordingSpeech(QStringList &log) : m_log(log) {}

    QStringList prepared;
    // Set by say(), cleared by stop(); a test clears it to let the text end.
    bool speakingNow = false;
    // Every holdMusicDown() asked for, in order.
    QList<bool> holds;
    Recordings recordings;

    void prepare(const QStringList &texts) override { prepared += texts; }
    void say(const QString &text) override
    {
        m_log.append(QStringLiteral("say:") + text);
        speakingNow = true;
    }
    void stop() override
    {
        m_log.append(QStringLiteral("stop"));
        speakingNow = false;
    }
    bool speaking() const override { return speakingNow; }
    void holdMusicDown(bool hold) override
    {
        holds.append(hold);
        m_log.append(hold ? QStringLiteral("hold music down") : QStringLiteral("release music"));
    }
    void useRecordings(const Recordings &given) override { recordings = given; }
    // Whether the music is held down now.
    bool musicHeldDown() const { return !holds.isEmpty() && holds.last(); }

    // Only what was said, in order.
    QStringList said() const
    {
        QStringList texts;
        for (const QString &entry : m_log) {
            if (entry.startsWith(QLatin1String("say:")))
                texts.append(entry.mid(4));
        }
        return texts;
    }

private:
    QStringList &m_log;
};
