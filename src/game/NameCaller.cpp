#include "game/NameCaller.h"

#include "game/FaceSource.h"
#include "speech/Speech.h"

#include <algorithm>

int NameCaller::stepInterval(Tempo tempo, int faceCount)
{
    return std::min(longestStepMilliseconds, tempoTimes(tempo).memoriseMs / faceCount);
}

void NameCaller::prepareEveryName(const FaceSource &faces)
{
    QStringList texts;
    for (int face = 0; face < faces.faceCount(); ++face)
        texts.append(faces.name(face, 1));
    texts.append(Spoken::question());
    m_speech.prepare(texts);
}

void NameCaller::prepareTurn(const QStringList &names, const QString &solution)
{
    m_speech.prepare(names + QStringList{Spoken::question(), Spoken::right(solution), Spoken::wrong(solution)});
}

void NameCaller::start(const QStringList &names)
{
    m_names = names;
    m_nextPlace = 0;
    m_running = true;
    step();
}

void NameCaller::step()
{
    if (!m_running || m_nextPlace >= m_names.size()) {
        stop();
        return;
    }
    m_spokenPlace = m_nextPlace++;
    m_speech.say(m_names[m_spokenPlace]);
}

void NameCaller::stop()
{
    m_running = false;
    m_spokenPlace = -1;
}
