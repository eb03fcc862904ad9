/*
 * Runs one board's turns. setUp resets the points, caption and backdrop, and start or newTurn
 * deals a turn and enters Memorising. The window reports when the pictures are ready and the faces
 * are painted, and that starts the turn time and the spoken names. Once the memorise time is up
 * and the last name is said, endMemorising opens Asking. A countdown that runs out, or
 * checkAnswer, then judges the answer, offers the points to the top 10 and enters Judged until
 * nextTurn. While m_covered is set, the turn time stands, the names pause and most steps are
 * ignored.
 */
#include "game/BoardModel.h"

#include "game/GameSession.h"
#include "game/RandomChoice.h"
#include "learning/NameLearning.h"
#include "scores/ScoreStore.h"
#include "sound/SoundEffects.h"
#include "speech/Speech.h"

#include <algorithm>

namespace {

// Spaces put before the caption, so the rotating title shows a blank stretch before the caption
// comes round again.
constexpr int titlePadding = 30;
constexpr int backgroundCount = 8;

} // namespace

// m_config and m_services are declared before the members that use them, so they are filled first.
// The kept settings are read once here, and the first turn's tempo is taken from them.
BoardModel::BoardModel(BoardConfig config, Services services, QObject *parent)
    : QObject(parent)
    , m_config(std::move(config))
    , m_services(std::move(services))
    , m_designedFaces(m_services.paths)
    , m_dealer(m_config, m_services.draw, m_services.random)
    , m_names(m_services.speech)
    , m_turnTime(m_services.clock)
    , m_caption(m_config.caption)
    , m_playSettings(m_services.settings.load())
    , m_tempo(m_playSettings.tempo)
{
    // Every place and option holds the same placeholder name until the first turn is dealt.
    m_turn.names.fill(QStringLiteral("Sander"));
    m_turn.options.fill(QStringLiteral("Sander"));
}

void BoardModel::setFaceSource(const FaceSource *faces)
{
    // m_faces is never null: a null source, or one with too few faces, falls back to the designed
    // faces. For example, a five-face source on the six-face board falls back.
    m_faces = faces && faces->faceCount() >= m_config.faceCount ? faces : &m_designedFaces;
}

void BoardModel::setPhase(Phase phase)
{
    // A repeated phase is ignored, except Memorising, so that a new turn still emits phaseChanged
    // and its timers start over.
    if (phase == m_phase && phase != Phase::Memorising)
        return;
    m_phase = phase;
    emit phaseChanged(phase);
}

void BoardModel::startUp()
{
    setUp();
    emit changed();
}

void BoardModel::setUp()
{
    // The title rotates one character per titleTick.
    m_titel = QString(titlePadding, QLatin1Char(' ')) + m_caption;
    m_backgroundPicture = QStringLiteral("vogel%1.jpg").arg(m_services.random.upTo(backgroundCount));
    m_backgroundVisible = true;
    m_punten = 0;
    // The board number goes into every score entry offered later.
    m_services.session.bordNummer = m_config.boardNumber;
    if (m_playSettings.speechOn)
        m_names.prepareEveryName(*m_faces);
    m_turn.solution.clear();
    m_antwoord.clear();
    m_learningGameBegins = true;
}

void BoardModel::repeatStartUp()
{
    // A turn cut short here would judge an emptied answer against an emptied solution, so the
    // turn is dropped and, once the game is running, a fresh one starts.
    m_names.stop();
    m_services.speech.stop();
    setUp();
    // While Waiting only the view is redrawn; in a running game newTurn re-enters Memorising.
    if (m_phase == Phase::Waiting)
        emit changed();
    else
        newTurn();
}

void BoardModel::start()
{
    // Only from Waiting; the backdrop then stays hidden until setUp shows it again.
    if (m_phase != Phase::Waiting)
        return;
    m_backgroundVisible = false;
    newTurn();
}

void BoardModel::newTurn()
{
    m_services.speech.stop();
    m_names.stop();
    // The tempo is fixed for the whole turn, which is why setTempo takes effect from the next
    // turn.
    m_tempo = m_playSettings.tempo;
    m_turn = dealTurn();
    m_ranOut = false;
    m_countdown.reset();
    m_selectedOption = 0;
    // The first option is the default answer, so a countdown that runs out judges option 0 unless
    // another one was picked.
    m_antwoord = m_turn.options[0];
    // The time and the names wait until the faces are on screen.
    m_facesShown = false;
    // The pictures count as ready unless the window calls waitForPictures for this turn.
    m_picturesReady = true;
    m_memoriseBegun = false;
    m_memoriseTimeUp = false;
    if (m_playSettings.speechOn) {
        m_names.prepareTurn(m_turn.saidNames(m_config.faceCount), m_turn.said(m_turn.solution));
    }
    setPhase(Phase::Memorising);
}

void BoardModel::nextTurn()
{
    if (m_phase == Phase::Judged && !m_covered)
        newTurn();
}

DealtTurn BoardModel::dealTurn()
{
    // Only a face source other than the designed faces, with a schedule set, is dealt by the
    // schedule.
    m_learningTurn = m_learning && m_faces != &m_designedFaces;
    if (!m_learningTurn)
        return m_dealer.deal(*m_faces, m_turn.names);
    const QString player = GameSession::playerName(m_services.session.spelerNaam);
    QStringList names;
    for (int face = 0; face < m_faces->faceCount(); ++face)
        names.append(m_faces->name(face, 0));
    // The schedule starts afresh on the first turn after setUp, or when it is not playing this
    // player with these names.
    if (m_learningGameBegins || !m_learning->isPlaying(player, names))
        m_learning->begin(player, names);
    m_learningGameBegins = false;
    const ScheduledTurn chosen = m_learning->nextTurn(m_config.faceCount);
    return m_dealer.dealChosen(*m_faces, m_turn.names, chosen.faces, chosen.askedFace);
}

void BoardModel::waitForPictures()
{
    // Takes effect only once per turn, before the faces are shown.
    if (m_phase != Phase::Memorising || m_facesShown || !m_picturesReady)
        return;
    m_picturesReady = false;
    emit changed();
}

void BoardModel::picturesReady()
{
    if (!awaitingPictures())
        return;
    m_picturesReady = true;
    emit changed();
}

void BoardModel::facesShown()
{
    // Ignored until the pictures are ready and after the first report. When the board is covered,
    // memorising begins in setCovered instead.
    if (!awaitingFaces() || awaitingPictures())
        return;
    m_facesShown = true;
    if (!m_covered)
        beginMemorising();
    emit changed();
}

void BoardModel::beginMemorising()
{
    m_memoriseBegun = true;
    // memoriseRemaining and the spoken names both count from this restart.
    m_turnTime.restart();
    if (m_playSettings.speechOn) {
        m_names.start(m_turn.saidNames(m_config.faceCount), nameStepInterval(), m_turnTime.elapsed());
    }
}

int BoardModel::memoriseRemaining() const
{
    // The whole interval remains until memorising begins. The result is clamped: with 6000 ms and
    // 6500 ms elapsed, -500 becomes 0.
    const qint64 left = memoriseInterval() - (m_memoriseBegun ? m_turnTime.elapsed() : 0);
    return int(std::clamp<qint64>(left, 0, memoriseInterval()));
}

int BoardModel::countdownRemaining() const
{
    // The next step is due at m_askedAt plus one interval per remaining second. Asked at 10000 ms,
    // with 3 seconds left and 1000 ms steps, it is due at 13000; at 12400 ms elapsed, 600 is
    // returned.
    const qint64 due = m_askedAt + qint64(m_countdown.seconds()) * countdownInterval();
    return int(std::clamp<qint64>(due - m_turnTime.elapsed(), 0, countdownInterval()));
}

void BoardModel::nameTick()
{
    if (!m_names.running() || m_covered)
        return;
    const bool moved = m_names.poll(m_turnTime.elapsed());
    // The last name ended after the memorise time was up, so the question can open now.
    if (!m_names.running() && m_memoriseTimeUp) {
        endMemorisingWhenDue();
        return;
    }
    if (moved || !m_names.running())
        emit changed();
}

void BoardModel::say(const QString &text)
{
    if (m_playSettings.speechOn && !m_covered)
        m_services.speech.say(text);
}

void BoardModel::memoriseTimeEnded()
{
    // A timer firing late, after the phase moved on or under a cover, is ignored.
    if (m_phase != Phase::Memorising || m_covered)
        return;
    m_memoriseTimeUp = true;
    if (m_names.running())
        emit changed();  // its timer is done; the names go on
    else
        endMemorisingWhenDue();
}

void BoardModel::endMemorisingWhenDue()
{
    if (m_phase == Phase::Memorising && m_memoriseTimeUp && !m_names.running() && !m_covered)
        endMemorising();
}

void BoardModel::endMemorising()
{
    m_names.stop();
    // The names are emptied so that the places show no names while the question is open.
    for (QString &name : m_turn.names)
        name.clear();
    // The start point for countdownRemaining.
    m_askedAt = m_turnTime.elapsed();
    setPhase(Phase::Asking);
    say(Spoken::question());
}

void BoardModel::ready()
{
    if (readyButtonVisible() && !m_covered)
        endMemorising();
}

void BoardModel::countdownTick()
{
    if (!countdownTimerRunning())
        return;
    // tick reports the time running out. The turn is marked as a miss for the schedule, and the
    // selected answer is judged.
    const bool timeUp = m_countdown.tick();
    emit changed();
    if (timeUp) {
        m_ranOut = true;
        checkAnswer();
    }
}

void BoardModel::selectOption(int index)
{
    // Out-of-range indexes are ignored and keep the current answer.
    if (index < 0 || index >= optionCount)
        return;
    m_selectedOption = index;
    m_antwoord = m_turn.options[std::size_t(index)];
    optionPointedAt(index);
    emit changed();
}

void BoardModel::optionPointedAt(int index)
{
    // Options are read aloud only while the question is open.
    if (index >= 0 && index < optionCount && m_phase == Phase::Asking)
        say(m_turn.said(m_turn.options[std::size_t(index)]));
}

void BoardModel::stopSpeaking()
{
    m_services.speech.stop();
}

void BoardModel::checkAnswer()
{
    if (m_phase != Phase::Asking || m_covered)
        return;
    m_services.speech.stop();
    // Right only when the chosen option's text equals the solution.
    const bool right = m_antwoord == m_turn.solution;
    if (right)
        m_punten = std::min(m_punten + 1, maximumPoints);
    m_mark = right ? Mark::Right : Mark::Wrong;
    if (m_learningTurn) {
        m_learningTurn = false;
        // An answer that matches only because the countdown ran out on it still counts as a miss
        // in the schedule.
        m_learning->answered(right && !m_ranOut);
    }
    // Kept before anything is shown: the points are in the top 10 whatever happens while the
    // verdict shows.
    GameSession &session = m_services.session;
    // The player name is normalised before the entry is made, so the top 10 and the session hold
    // the same name.
    session.spelerNaam = GameSession::playerName(session.spelerNaam);
    m_topTien = m_services.scores.offer(ScoreEntry{session.spelerNaam, m_punten, session.bordNummer});
    setPhase(Phase::Judged);
    if (m_soundEffectsOn)
        m_services.effects.play(right ? Effect::Right : Effect::Wrong);
    // Said while the verdict shows; the next turn cuts it off.
    say(right ? Spoken::right(m_turn.said(m_turn.solution)) : Spoken::wrong(m_turn.said(m_turn.solution)));
    emit outcomeSounded();
}

void BoardModel::titleTick()
{
    // Moves the first character to the end: "ab c" becomes "b ca". The guard is there because
    // front() needs a non-empty string.
    if (!m_titel.isEmpty())
        m_titel = m_titel.mid(1) + m_titel.front();
    m_caption = m_titel;
    emit captionChanged();
}

void BoardModel::setSpeechOn(bool on)
{
    // Ignored when nothing changes or when the setting is locked.
    if (m_playSettings.speechOn == on || m_services.settings.isLocked(SettingKeys::speech))
        return;
    m_playSettings.speechOn = on;
    keepChoices();
    if (on) {
        // The names are prepared at once, so that they can be said from the next turn on.
        m_names.prepareEveryName(*m_faces);
    } else {
        m_services.speech.stop();
        m_names.stop();
        // A memorise time that was only waiting for the names to finish can open the question now.
        endMemorisingWhenDue();
    }
    emit changed();
}

void BoardModel::setCovered(bool covered)
{
    if (m_covered == covered)
        return;
    m_covered = covered;
    if (covered) {
        // Everything that counts or speaks stops while the board is covered; the turn time resumes
        // from where it stood.
        m_turnTime.stand();
        m_names.pause();
        m_services.speech.stop();
    } else {
        m_turnTime.goOn();
        // Faces painted while the board was covered had their memorising held back, so it begins
        // now; otherwise the paused names go on.
        if (m_phase == Phase::Memorising && m_facesShown && !m_memoriseBegun)
            beginMemorising();
        else
            m_names.resume(m_turnTime.elapsed());
        // The question cut off or missed behind the cover is asked again.
        if (m_phase == Phase::Asking)
            say(Spoken::question());
        // Opens a question that came due under the cover. One case is speech switched off in the
        // settings panel after the memorise time was up: setSpeechOn's own call was ignored while
        // covered.
        endMemorisingWhenDue();
    }
    emit changed();
}

void BoardModel::setTempo(Tempo tempo)
{
    if (m_playSettings.tempo == tempo || m_services.settings.isLocked(SettingKeys::tempo))
        return;
    m_playSettings.tempo = tempo;
    keepChoices();
}

void BoardModel::keepChoices()
{
    // Only the board's own choices: the photo choice in the same file is the chooser's.
    PlaySettings kept = m_services.settings.load();
    // Only these two fields are written over the freshly loaded settings, so every other stored
    // choice stays as it was.
    kept.speechOn = m_playSettings.speechOn;
    kept.tempo = m_playSettings.tempo;
    m_services.settings.save(kept);
}
