#include "game/BoardModel.h"

#include "game/GameSession.h"
#include "game/RandomChoice.h"
#include "photos/PhotoName.h"
#include "random/DistinctDraw.h"
#include "scores/Placement.h"
#include "scores/ScoreStore.h"
#include "sound/EffectPlayer.h"
#include "sound/SoundLoader.h"
#include "speech/Speech.h"

#include <algorithm>

namespace {

const QString crlf = QStringLiteral("\r\n");
constexpr int titlePadding = 30;
constexpr int backgroundCount = 8;

} // namespace

BoardModel::BoardModel(BoardConfig config, Services services, QObject *parent)
    : QObject(parent)
    , m_config(std::move(config))
    , m_services(std::move(services))
    , m_designedFaces(m_services.paths)
    , m_caption(m_config.caption)
    , m_settingsStore(m_services.paths.settingsFile())
    , m_playSettings(m_settingsStore.load())
    , m_tempo(m_playSettings.tempo)
{
    m_options.fill(QStringLiteral("Sander"));
}

void BoardModel::setFaceSource(const FaceSource *faces)
{
    m_faces = faces && faces->faceCount() >= m_config.faceCount ? faces : &m_designedFaces;
}

QString BoardModel::rightMessage(const QString &name)
{
    return QStringLiteral("Je hebt ") + name + QStringLiteral(" JUIST onthouden.") + crlf + crlf
        + QStringLiteral("Probeer de volgende eens te onthouden.");
}

QString BoardModel::wrongMessage(const QString &name)
{
    return QStringLiteral("Je hebt NIET JUIST onthouden !") + crlf + crlf + QStringLiteral("Het was ")
        + name + QStringLiteral(" !") + crlf + crlf + QStringLiteral("Probeer de volgende eens te onthouden.");
}

void BoardModel::startUp()
{
    m_titel = QString(titlePadding, QLatin1Char(' ')) + m_caption;
    m_backgroundPicture = QStringLiteral("vogel%1.jpg").arg(m_services.random.upTo(backgroundCount));
    m_backgroundVisible = true;
    m_questionPictureVisible = false;
    m_punten = 0;
    m_services.session.bordNummer = m_config.boardNumber;
    m_geluidGoed = readWaveImage(m_services.paths.sound(QStringLiteral("goed.wav")));
    m_geluidFout = readWaveImage(m_services.paths.sound(QStringLiteral("fout.wav")));
    if (m_playSettings.speechOn)
        prepareEveryName();
    wisBord();
    emit changed();
}

void BoardModel::prepareEveryName()
{
    // Every name there is, so even the first turn's names are ready before they are needed; a
    // photo's whole name, as it is spoken, not as it is shortened on screen.
    QStringList texts;
    for (int face = 0; face < m_faces->faceCount(); ++face)
        texts.append(m_faces->spokenName(face, 1));
    texts.append(Spoken::question());
    m_services.speech.prepare(texts);
}

void BoardModel::repeatStartUp()
{
    // A turn cut short here would judge an emptied answer against an emptied solution, so the
    // turn is dropped and, once the game is running, a fresh one starts.
    setTimers(false, false);
    m_memorising = false;
    stopNames();
    m_services.speech.stop();
    startUp();
    if (m_started)
        newTurn();
}

void BoardModel::wisBord()
{
    m_questionPanelVisible = false;
    for (int i = 0; i < m_config.faceCount; ++i) {
        m_places[std::size_t(i)].faceVisible = false;
        m_places[std::size_t(i)].nameVisible = false;
    }
    m_frameVisible = false;
    m_frameColour = FrameColour::White;
    m_markVisible = false;
    m_oplossing.clear();
    m_antwoord.clear();
}

void BoardModel::start()
{
    if (!m_startButtonAvailable)
        return;
    m_backgroundVisible = false;
    m_questionPictureVisible = true;
    m_startButtonAvailable = false;
    m_hintVisible = false;
    m_started = true;
    newTurn();
}

void BoardModel::newTurn()
{
    m_services.speech.stop();
    stopNames();
    m_tempo = m_playSettings.tempo;
    wisBord();
    trekGetallen();
    toonGezichten();
    m_seconden = 1;
    m_barValue = 0;
    m_selectedOption = 0;
    m_antwoord = m_options[0];
    m_memorising = true;
    setTimers(tempoTimes(m_tempo).clock, m_countdownTimerRunning);
    if (m_playSettings.speechOn) {
        QStringList texts;
        for (int i = 0; i < m_config.faceCount; ++i)
            texts.append(spoken(m_places[std::size_t(i)].name));
        texts << Spoken::question() << Spoken::right(spoken(m_oplossing)) << Spoken::wrong(spoken(m_oplossing));
        m_services.speech.prepare(texts);
        m_nextNamePlace = 0;
        m_namesTimerRunning = true;
        speakNextName();
    }
    emit changed();
}

int BoardModel::nameStepInterval() const
{
    return std::min(longestNameStepMilliseconds, tempoTimes(m_tempo).memoriseMs / m_config.faceCount);
}

void BoardModel::nameTick()
{
    if (!m_namesTimerRunning)
        return;
    speakNextName();
    emit changed();
}

void BoardModel::speakNextName()
{
    if (!m_memorising || m_nextNamePlace >= m_config.faceCount) {
        stopNames();
        return;
    }
    m_spokenPlace = m_nextNamePlace++;
    say(spoken(m_places[std::size_t(m_spokenPlace)].name));
}

void BoardModel::stopNames()
{
    m_namesTimerRunning = false;
    m_spokenPlace = -1;
}

QString BoardModel::spoken(const QString &name) const
{
    return m_spokenNames.value(name, name);
}

void BoardModel::say(const QString &text)
{
    if (m_playSettings.speechOn)
        m_services.speech.say(text);
}

void BoardModel::trekGetallen()
{
    m_drawnNumbers.clear();
    const int faceCount = m_faces->faceCount();
    m_services.draw.initGetallen(0, faceCount - 1);
    for (int i = 0; i < faceCount; ++i)
        m_drawnNumbers.push_back(m_services.draw.volgendGetal());
    for (int i = 0; i < m_config.faceCount; ++i)
        m_places[std::size_t(i)].faceNumber = m_drawnNumbers[std::size_t(i)];
}

void BoardModel::toonGezichten()
{
    const int tables = m_faces->tableCount();
    m_tabelNummer = tables > 0 ? m_services.random.upTo(tables) : 0;
    m_spokenNames.clear();
    for (int i = 0; i < m_config.faceCount; ++i) {
        Place &place = m_places[std::size_t(i)];
        const QString name = m_faces->name(place.faceNumber, m_tabelNummer);
        if (!name.isNull())
            place.name = name;
        if (const QString said = m_faces->spokenName(place.faceNumber, m_tabelNummer); !said.isEmpty())
            m_spokenNames.insert(place.name, said);
        place.faceVisible = true;
        place.nameVisible = true;
    }
    maakVraag();
}

void BoardModel::maakVraag()
{
    m_vraagPatroon = m_services.random.upTo(int(m_config.patterns.size()));
    const QuestionPattern &row = m_config.patterns[std::size_t(m_vraagPatroon - 1)];
    const Place &asked = m_places[std::size_t(row.askedPlace)];
    m_askedFace = asked.faceNumber;
    m_oplossing = asked.name;
    for (int i = 0; i < optionCount; ++i)
        m_options[std::size_t(i)] = m_places[std::size_t(row.optionPlaces[std::size_t(i)])].name;
}

void BoardModel::memoriseTimeEnded()
{
    m_memorising = false;
    stopNames();
    for (int i = 0; i < m_config.faceCount; ++i) {
        m_places[std::size_t(i)].faceVisible = false;
        m_places[std::size_t(i)].name.clear();
    }
    m_questionPanelVisible = true;
    m_checkEnabled = true;
    m_markVisible = false;
    setTimers(false, tempoTimes(m_tempo).clock);
    say(Spoken::question());
    emit changed();
}

void BoardModel::ready()
{
    if (m_memorising && !tempoTimes(m_tempo).clock)
        memoriseTimeEnded();
}

void BoardModel::countdownTick()
{
    if (!tempoTimes(m_tempo).clock)
        return;
    m_barValue = m_seconden;
    if (m_seconden == countdownMaximum) {
        setTimers(m_memoriseTimerRunning, false);
        m_seconden = 1;
        m_barValue = 0;
        emit changed();
        checkAnswer();
        return;
    }
    ++m_seconden;
    emit changed();
}

void BoardModel::selectOption(int index)
{
    if (index < 0 || index >= optionCount)
        return;
    m_selectedOption = index;
    m_antwoord = m_options[std::size_t(index)];
    optionPointedAt(index);
    emit changed();
}

void BoardModel::optionPointedAt(int index)
{
    if (index >= 0 && index < optionCount && m_questionPanelVisible && m_checkEnabled)
        say(spoken(m_options[std::size_t(index)]));
}

void BoardModel::stopSpeaking()
{
    m_services.speech.stop();
}

void BoardModel::checkAnswer()
{
    if (!m_checkEnabled)
        return;
    setTimers(m_memoriseTimerRunning, false);
    m_checkEnabled = false;
    m_services.speech.stop();

    const QString rightName = m_oplossing;
    const bool right = m_antwoord == m_oplossing;
    if (right)
        m_punten = std::min(m_punten + 1, maximumPoints);
    m_mark = right ? Mark::Right : Mark::Wrong;
    m_markVisible = true;
    m_frameColour = right ? FrameColour::Green : FrameColour::Red;
    m_frameVisible = true;
    emit changed();

    if (m_feedback)
        m_feedback->showOutcome();
    if (m_soundEffectsOn)
        m_services.effects.playAndWait(right ? m_geluidGoed : m_geluidFout);
    // Said while the message is open; the next turn cuts it off.
    say(right ? Spoken::right(spoken(rightName)) : Spoken::wrong(spoken(rightName)));
    if (m_feedback) {
        if (right)
            m_feedback->tellPlayer(QStringLiteral("KLAAR !"), rightMessage(PhotoName::shown(rightName)));
        else
            m_feedback->tellPlayer(QStringLiteral("OEPS !"), wrongMessage(PhotoName::shown(rightName)));
    }

    updateTopTen();
    newTurn();
}

void BoardModel::updateTopTen()
{
    ScoreStore &scores = m_services.scores;
    GameSession &session = m_services.session;
    scores.load(m_topTien);
    if (session.spelerNaam.isEmpty())
        session.spelerNaam = QStringLiteral("vriendje");
    placeScore(m_topTien, ScoreEntry{session.spelerNaam, m_punten, session.bordNummer});
    scores.save(m_topTien);
    scores.load(m_topTien);
}

void BoardModel::titleTick()
{
    if (!m_titel.isEmpty())
        m_titel = m_titel.mid(1) + m_titel.front();
    m_caption = m_titel;
    emit captionChanged();
}

void BoardModel::setSoundEffectsOn(bool on)
{
    m_soundEffectsOn = on;
}

void BoardModel::setSpeechOn(bool on)
{
    if (m_playSettings.speechOn == on)
        return;
    m_playSettings.speechOn = on;
    m_settingsStore.save(m_playSettings);
    if (on) {
        prepareEveryName();
    } else {
        m_services.speech.stop();
        stopNames();
    }
    emit changed();
}

void BoardModel::setTempo(Tempo tempo)
{
    if (m_playSettings.tempo == tempo)
        return;
    m_playSettings.tempo = tempo;
    m_settingsStore.save(m_playSettings);
}

void BoardModel::setTimers(bool memorise, bool countdown)
{
    m_memoriseTimerRunning = memorise;
    m_countdownTimerRunning = countdown;
}
