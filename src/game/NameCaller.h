#pragma once

#include "game/Tempo.h"

#include <QStringList>

class FaceSource;
class Speech;

// Says the names of a turn's faces aloud while they are there to remember, each one whole: the
// first at once, each next one when the one before has been heard to its end and a short gap has
// passed, but never sooner than a step after the one before began. The face whose name is being
// said is the one the board marks. The caller is told the turn's time; it keeps no clock itself.
class NameCaller
{
public:
    // The longest pause between the starts of two names.
    static constexpr int longestStepMilliseconds = 2000;
    // How often it looks whether the name being said has been heard to its end.
    static constexpr int pollMilliseconds = 40;
    // The quiet between one name and the next.
    static constexpr int gapMilliseconds = 200;
    // The faces stay at least this long after the last name has been heard.
    static constexpr int afterLastNameMilliseconds = 1000;
    // A name still not heard to its end by then counts as said, so a voice that never finishes
    // cannot hold the turn.
    static constexpr int longestNameMilliseconds = 8000;

    explicit NameCaller(Speech &speech) : m_speech(speech) {}

    // The designed pause between the starts of two names: the tempo's memorise time shared out
    // over the faces.
    static int stepInterval(Tempo tempo, int faceCount);

    // Gets every name of the faces ready to be said, and the question: a photo's whole name, as it
    // is spoken, not as it is shortened on screen. A face's recording is heard in place of its name.
    void prepareEveryName(const FaceSource &faces);
    // Gets what a turn may say ready: its names, the question and both answers' messages.
    void prepareTurn(const QStringList &names, const QString &solution);
    // Keeps the music down for the row of names and says the first one at `now`.
    void start(const QStringList &names, int stepMilliseconds, qint64 now);
    // Looks how the names are going at `now`: says the next one when it is due. True when the
    // face being named changed.
    bool poll(qint64 now);
    // The turn waits: what is being said is to be cut off by the caller; a name cut off this way
    // is said again from its start when the turn goes on.
    void pause();
    void resume(qint64 now);
    void stop();

    // From the first name until a second after the last one was heard.
    bool running() const { return m_running; }
    // The place whose name is being said, -1 for none.
    int spokenPlace() const { return m_spokenPlace; }

private:
    void sayNext(qint64 now);
    void holdMusic(bool hold);

    Speech &m_speech;
    QStringList m_names;
    int m_step = 0;
    int m_nextPlace = 0;
    int m_spokenPlace = -1;
    qint64 m_saidAt = 0;
    // When the name being said was found heard to its end; -1 while it is still being said.
    qint64 m_endedAt = -1;
    bool m_running = false;
    bool m_paused = false;
    bool m_sayAgain = false;
    bool m_musicHeld = false;
};
