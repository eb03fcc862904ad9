#include "game/BoardModel.h"

#include "game/GameSession.h"
#include "game/RandomChoice.h"
#include "photos/PhotoName.h"
#include "random/DistinctDraw.h"
#include "scores/Placement.h"
#include "scores/ScoreStore.h"
#include "sound/EffectPlayer.h"
#include "sound/SoundLoader.h"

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
    wisBord();
    emit changed();
}

void BoardModel::repeatStartUp()
{
    // A turn cut short here would judge an emptied answer against an emptied solution, so the
    // turn is dropped and, once the game is running, a fresh one starts.
    setTimers(false, false);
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
    wisBord();
    trekGetallen();
    toonGezichten();
    m_seconden = 1;
    m_barValue = 0;
    m_selectedOption = 0;
    m_antwoord = m_options[0];
    setTimers(true, m_countdownTimerRunning);
    emit changed();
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
    for (int i = 0; i < m_config.faceCount; ++i) {
        Place &place = m_places[std::size_t(i)];
        const QString name = m_faces->name(place.faceNumber, m_tabelNummer);
        if (!name.isNull())
            place.name = name;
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
    for (int i = 0; i < m_config.faceCount; ++i) {
        m_places[std::size_t(i)].faceVisible = false;
        m_places[std::size_t(i)].name.clear();
    }
    m_questionPanelVisible = true;
    m_checkEnabled = true;
    m_markVisible = false;
    setTimers(false, true);
    emit changed();
}

void BoardModel::countdownTick()
{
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
    emit changed();
}

void BoardModel::checkAnswer()
{
    if (!m_checkEnabled)
        return;
    setTimers(m_memoriseTimerRunning, false);
    m_checkEnabled = false;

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

void BoardModel::setTimers(bool memorise, bool countdown)
{
    m_memoriseTimerRunning = memorise;
    m_countdownTimerRunning = countdown;
}
