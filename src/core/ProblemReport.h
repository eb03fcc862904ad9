#pragma once

#include <QSet>
#include <QString>

#include <cstdio>
#include <mutex>

// A problem the game plays on through is said on standard error as one "smoeltjes: ..." line, the
// first time its kind happens: a game on a full disk or without a voice would otherwise say the
// same at every turn. A problem of another kind is still said. Safe to use from several threads.
// All inline: the audio module, which does not link the game's logic, uses it too.
class ProblemReport
{
public:
    // Says the line unless a problem of this kind was said already; true when it was said.
    bool once(const QString &kind, const QString &line)
    {
        const std::lock_guard lock(m_mutex);
        if (m_said.contains(kind))
            return false;
        m_said.insert(kind);
        const QByteArray text = QStringLiteral("smoeltjes: %1\n").arg(line).toLocal8Bit();
        std::fputs(text.constData(), stderr);
        std::fflush(stderr);
        return true;
    }

    // The problem of this kind is over: when it happens again, it is said again.
    void over(const QString &kind)
    {
        const std::lock_guard lock(m_mutex);
        m_said.remove(kind);
    }

private:
    std::mutex m_mutex;
    QSet<QString> m_said;
};
