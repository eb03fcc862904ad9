/*
 * Paces a turn's spoken names against times the caller passes in. start says the first name. Each
 * poll then uses the stored start and end times to decide whether the current name counts as heard
 * and whether the next is due. After the last name, poll clears the mark at once, and running ends
 * a second later. pause notes whether a name was cut mid-speech so resume can say it again.
 * holdMusic passes on only changes of the music hold.
 */
#include "game/NameCaller.h"

#include "game/FaceSource.h"
#include "speech/Speech.h"

#include <algorithm>

int NameCaller::stepInterval(Tempo tempo, int faceCount)
{
    // The memorise time is shared over the faces and capped at 2000 ms; max(1, …) keeps zero faces
    // from dividing by zero. For example, 6000 ms over 4 faces gives 1500.
    return std::min(longestStepMilliseconds, tempoTimes(tempo).memoriseMs / std::max(1, faceCount));
}

void NameCaller::prepareEveryName(const FaceSource &faces)
{
    QStringList texts;
    Speech::Recordings recordings;
    for (int face = 0; face < faces.faceCount(); ++face) {
        const QString spoken = faces.spokenName(face, 1);
        texts.append(spoken);
        // Only the first recording for a spoken name is kept, so faces with the same name share
        // one.
        if (const QString recording = faces.recordingPath(face); !recording.isEmpty() && !recordings.contains(spoken))
            recordings.insert(spoken, recording);
    }
    m_speech.useRecordings(recordings);
    // The question is prepared once here with every name.
    texts.append(Spoken::question());
    m_speech.prepare(texts);
}

void NameCaller::prepareTurn(const QStringList &names, const QString &solution)
{
    m_speech.prepare(names + QStringList{Spoken::question(), Spoken::right(solution), Spoken::wrong(solution)});
}

void NameCaller::start(const QStringList &names, int stepMilliseconds, qint64 now)
{
    stop();
    if (names.isEmpty())
        return;
    m_names = names;
    m_step = stepMilliseconds;
    m_nextPlace = 0;
    m_running = true;
    holdMusic(true);
    sayNext(now);
}

void NameCaller::sayNext(qint64 now)
{
    // The spoken place moves to the next name, and its end time is cleared so poll waits for it
    // again.
    m_spokenPlace = m_nextPlace++;
    m_saidAt = now;
    m_endedAt = -1;
    m_speech.say(m_names[m_spokenPlace]);
}

bool NameCaller::poll(qint64 now)
{
    if (!m_running || m_paused)
        return false;
    if (m_endedAt < 0) {
        // A name counts as heard once speech stops, or after 8000 ms even if it has not.
        if (m_speech.speaking() && now - m_saidAt < longestNameMilliseconds)
            return false;
        m_endedAt = now;
    }
    if (m_nextPlace < m_names.size()) {
        // Both waits must pass. With a step of 1500, a name begun at 0 and heard by 1400 lets the
        // next start at 1600.
        if (now < m_saidAt + m_step || now < m_endedAt + gapMilliseconds)
            return false;
        sayNext(now);
        return true;
    }
    // The last name has been heard: the mark goes, the music comes back, the faces stay a while.
    holdMusic(false);
    // True only on the first poll after the last name, when the mark goes; later polls return
    // false until running ends.
    const bool marked = m_spokenPlace >= 0;
    m_spokenPlace = -1;
    if (now >= m_endedAt + afterLastNameMilliseconds)
        m_running = false;
    return marked;
}

void NameCaller::pause()
{
    if (!m_running || m_paused)
        return;
    m_paused = true;
    // Only a name still sounding when paused counts as cut off; one already heard is not repeated.
    m_sayAgain = m_spokenPlace >= 0 && m_endedAt < 0 && m_speech.speaking();
    holdMusic(false);
}

void NameCaller::resume(qint64 now)
{
    if (!m_running || !m_paused)
        return;
    m_paused = false;
    // The music goes down again only if a name is to be repeated or names remain.
    if (m_sayAgain || m_nextPlace < m_names.size())
        holdMusic(true);
    if (m_sayAgain) {
        m_sayAgain = false;
        // The repeated name's start time is reset, so both the step and the 8000 ms limit count
        // from now.
        m_saidAt = now;
        m_speech.say(m_names[m_spokenPlace]);
    }
}

void NameCaller::stop()
{
    m_running = false;
    m_paused = false;
    m_sayAgain = false;
    m_spokenPlace = -1;
    holdMusic(false);
}

void NameCaller::holdMusic(bool hold)
{
    // Repeated requests for the same state are dropped, so the speech side sees only changes.
    if (m_musicHeld == hold)
        return;
    m_musicHeld = hold;
    m_speech.holdMusicDown(hold);
}
