#pragma once

#include "game/Tempo.h"

#include <QStringList>

class FaceSource;
class Speech;

// Says the names of a turn's faces aloud while they are there to remember: the first at once, each
// next one a step later, so every name is said within the memorise time. The face being named is
// the one the board marks.
class NameCaller
{
public:
    // The longest pause between two names.
    static constexpr int longestStepMilliseconds = 2000;

    explicit NameCaller(Speech &speech) : m_speech(speech) {}

    // The pause between two names: the tempo's memorise time shared out over the faces.
    static int stepInterval(Tempo tempo, int faceCount);

    // Gets every name of the faces ready to be said, and the question: a photo's whole name, as it
    // is spoken, not as it is shortened on screen.
    void prepareEveryName(const FaceSource &faces);
    // Gets what a turn may say ready: its names, the question and both answers' messages.
    void prepareTurn(const QStringList &names, const QString &solution);
    // Says the first name; the others follow one a step.
    void start(const QStringList &names);
    // Says the next name; after the last one the caller stops and no face is marked.
    void step();
    void stop();

    bool running() const { return m_running; }
    // The place whose name is being said, -1 for none.
    int spokenPlace() const { return m_spokenPlace; }

private:
    Speech &m_speech;
    QStringList m_names;
    int m_nextPlace = 0;
    int m_spokenPlace = -1;
    bool m_running = false;
};
