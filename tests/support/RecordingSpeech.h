#pragma once

#include "speech/Speech.h"

#include <QStringList>

// Records what the game asks to be said, into a log it may share with other fakes so the order
// of sounds, speech and messages can be checked: "say:<text>", "stop", and the prepared texts.
class RecordingSpeech final : public Speech
{
public:
    explicit RecordingSpeech(QStringList &log) : m_log(log) {}

    QStringList prepared;

    void prepare(const QStringList &texts) override { prepared += texts; }
    void say(const QString &text) override { m_log.append(QStringLiteral("say:") + text); }
    void stop() override { m_log.append(QStringLiteral("stop")); }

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
