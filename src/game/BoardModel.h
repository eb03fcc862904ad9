#pragma once

#include "core/AppPaths.h"
#include "game/AnswerMessage.h"
#include "game/BoardConfig.h"
#include "game/Clock.h"
#include "game/Countdown.h"
#include "game/DesignedFaces.h"
#include "game/NameCaller.h"
#include "game/PlaySettings.h"
#include "game/TurnDealer.h"
#include "game/TurnTime.h"
#include "scores/ScoreEntry.h"

#include <QObject>
#include <QString>

class DistinctDraw;
class NameLearning;
class RandomChoice;
class ScoreStore;
class SoundEffects;
class Speech;
struct GameSession;

// One game board: the endless chain of turns, the points and the top-10 update after every
// answer. The window shows what this holds and turns clicks and timer ticks into calls here.
class BoardModel : public QObject
{
    Q_OBJECT

public:
    // Waiting: the backdrop and "Starten". Memorising: the faces and their names are shown.
    // Asking: the question is open. Judged: the answer's mark, frame, points and verdict are shown
    // until the player asks for the next turn.
    enum class Phase { Waiting, Memorising, Asking, Judged };
    Q_ENUM(Phase)
    enum class Mark { None, Right, Wrong };
    enum class FrameColour { White, Green, Red };

    static constexpr int maxPlaces = BoardConfig::maxPlaces;
    static constexpr int optionCount = BoardConfig::optionCount;
    static constexpr int countdownMaximum = Countdown::maximum;
    static constexpr int maximumPoints = 32767;
    static constexpr int memoriseMilliseconds = 6000;
    static constexpr int countdownMilliseconds = 1000;
    static constexpr int titleMilliseconds = 600;
    // The longest pause between the starts of two spoken names of the faces.
    static constexpr int longestNameStepMilliseconds = NameCaller::longestStepMilliseconds;
    // When the window never tells that the faces were painted (hidden, minimised), the turn
    // starts after this all the same.
    static constexpr int facesShownFallbackMilliseconds = 700;

    struct Place
    {
        int faceNumber = -1;  // -1 until the first draw
        QString name = QStringLiteral("Sander");
        bool faceVisible = false;
        bool nameVisible = false;
    };

    struct Services
    {
        GameSession &session;
        DistinctDraw &draw;
        RandomChoice &random;
        ScoreStore &scores;
        SoundEffects &effects;
        AppPaths paths;
        Speech &speech;
        // The player's kept choices, shared with the rest of the program.
        PlaySettingsStore &settings;
        // What the turn's times are measured by.
        const Clock &clock = Clock::steady();
    };

    BoardModel(BoardConfig config, Services services, QObject *parent = nullptr);

    // Plays with these faces from the next turn on (the drawn faces when null, or when there are
    // fewer faces than places). The source must outlive the board.
    void setFaceSource(const FaceSource *faces);
    const FaceSource &faces() const { return *m_faces; }
    // Deals the photos' turns by the player's learning schedule and keeps every answer in it (the
    // drawn faces keep their own draw). Null for none; it must outlive the board.
    void setLearning(NameLearning *learning) { m_learning = learning; }

    // Handlers of the window's controls and timers.
    void startUp();
    void repeatStartUp();
    void start();
    void newTurn();
    // "OK" on the verdict, or Enter or Space: the next turn, unless something covers the board.
    void nextTurn();
    // The window is getting the new turn's pictures (photos take time to decode): nothing of the
    // turn shows until picturesReady().
    void waitForPictures();
    void picturesReady();
    // The faces of the new turn are on screen: the memorise time and the names start now.
    void facesShown();
    // The tempo's memorise time is up: the question opens, once every name has been said whole.
    void memoriseTimeEnded();
    void countdownTick();
    void selectOption(int index);
    void checkAnswer();
    void titleTick();
    void setSoundEffectsOn(bool on) { m_soundEffectsOn = on; }
    // "Klaar!": ends the memorise time when there is no clock.
    void ready();
    // Looks whether the name being said has ended and says the next one when it is due, marking its
    // face; after the last name the mark goes.
    void nameTick();
    // The pointer rests on an option, or it got the keyboard focus.
    void optionPointedAt(int index);
    // A click anywhere on the board cuts off what is being said.
    void stopSpeaking();
    // Kept between runs; the tempo counts from the next turn on.
    void setSpeechOn(bool on);
    void setTempo(Tempo tempo);
    // Something lies over the board (the info screen, a panel, a help window, the closing
    // question): the turn waits, its time standing and nothing said, until it is uncovered.
    void setCovered(bool covered);

    Phase phase() const { return m_phase; }
    const BoardConfig &config() const { return m_config; }
    QString caption() const { return m_caption; }
    QString titel() const { return m_titel; }
    QString backgroundPicture() const { return m_backgroundPicture; }
    bool backgroundVisible() const { return m_backgroundVisible; }
    bool questionPictureVisible() const { return !m_backgroundVisible && m_phase != Phase::Waiting; }
    bool startButtonAvailable() const { return m_phase == Phase::Waiting; }
    bool hintVisible() const { return m_phase == Phase::Waiting; }
    bool questionPanelVisible() const { return m_phase == Phase::Asking || m_phase == Phase::Judged; }
    Place place(int index) const
    {
        const auto i = std::size_t(index);
        return {m_turn.faces[i], m_turn.names[i], m_phase == Phase::Memorising && m_picturesReady,
                m_phase != Phase::Waiting && !awaitingPictures()};
    }
    const std::vector<int> &drawnNumbers() const { return m_turn.drawnNumbers; }
    int tabelNummer() const { return m_turn.table; }
    int vraagPatroon() const { return m_turn.pattern; }
    int askedFace() const { return m_turn.askedFace; }
    QString optionCaption(int index) const { return m_turn.options[std::size_t(index)]; }
    int selectedOption() const { return m_selectedOption; }
    QString solution() const { return m_turn.solution; }
    QString answer() const { return m_antwoord; }
    bool checkEnabled() const { return m_phase == Phase::Asking && !m_covered; }
    Mark mark() const { return m_mark; }
    bool markVisible() const { return m_phase == Phase::Judged; }
    FrameColour frameColour() const
    {
        if (m_phase != Phase::Judged)
            return FrameColour::White;
        return m_mark == Mark::Right ? FrameColour::Green : FrameColour::Red;
    }
    bool frameVisible() const { return m_phase == Phase::Judged; }
    int punten() const { return m_punten; }
    int seconden() const { return m_countdown.seconds(); }
    int barValue() const { return m_countdown.bar(); }
    bool soundEffectsOn() const { return m_soundEffectsOn; }
    const PlaySettings &playSettings() const { return m_playSettings; }
    // The keys of the play settings the administrator fixed.
    const QStringList &lockedSettings() const { return m_services.settings.locked(); }
    // The tempo of the turn in progress, and what it makes of the timers.
    Tempo tempo() const { return m_tempo; }
    bool covered() const { return m_covered; }
    // The new turn's faces are not yet known to be on screen.
    bool awaitingFaces() const { return m_phase == Phase::Memorising && !m_facesShown; }
    // The new turn's pictures are still being got: its faces cannot be shown yet.
    bool awaitingPictures() const { return m_phase == Phase::Memorising && !m_picturesReady; }
    bool memoriseTimerRunning() const
    {
        return m_phase == Phase::Memorising && tempoTimes(m_tempo).clock && m_memoriseBegun && !m_memoriseTimeUp
            && !m_covered;
    }
    bool countdownTimerRunning() const { return m_phase == Phase::Asking && tempoTimes(m_tempo).clock && !m_covered; }
    bool namesTimerRunning() const { return m_names.running() && !m_covered; }
    // The tempo's whole memorise time, and what is left of it.
    int memoriseInterval() const { return tempoTimes(m_tempo).memoriseMs; }
    int memoriseRemaining() const;
    // One step of the bar, and what is left until the next one.
    int countdownInterval() const { return tempoTimes(m_tempo).countdownTickMs; }
    int countdownRemaining() const;
    int nameStepInterval() const { return NameCaller::stepInterval(m_tempo, m_config.faceCount); }
    // How long the turn has run, standing still while it waits.
    qint64 turnTime() const { return m_turnTime.elapsed(); }
    // The verdict takes the place of the bar, the answers and "Juist ?".
    bool barVisible() const { return tempoTimes(m_tempo).clock && m_phase != Phase::Judged; }
    bool checkVisible() const { return m_phase != Phase::Judged; }
    bool readyButtonVisible() const { return m_phase == Phase::Memorising && !tempoTimes(m_tempo).clock; }
    // The face whose name is being said, -1 for none.
    int spokenPlace() const { return m_names.spokenPlace(); }
    const TopTien &topTien() const { return m_topTien; }
    // What the player is told of the judged answer.
    AnswerMessage message() const { return AnswerMessage::of(m_mark == Mark::Right, m_turn.solution); }

signals:
    // A phase begins; a new turn begins Memorising afresh, even from Memorising.
    void phaseChanged(BoardModel::Phase phase);
    // Anything else shown has changed.
    void changed();
    // Only the scrolling caption moved on.
    void captionChanged();
    // The judged answer has been sounded: the window shows the verdict until the player asks for
    // nextTurn().
    void outcomeSounded();

private:
    // The one place the phase changes. A new turn enters Memorising afresh even from Memorising
    // (the settings panel starts a turn over), so its timers start over too.
    void setPhase(Phase phase);
    void setUp();
    void keepChoices();
    void say(const QString &text);
    void beginMemorising();
    void endMemorising();
    // Opens the question once the memorise time is up and the last name has been heard.
    void endMemorisingWhenDue();
    // The next turn: drawn, or chosen by the learning schedule.
    DealtTurn dealTurn();

    BoardConfig m_config;
    Services m_services;
    DesignedFaces m_designedFaces;
    const FaceSource *m_faces = &m_designedFaces;
    TurnDealer m_dealer;
    NameLearning *m_learning = nullptr;
    // A new game begins: the schedule starts afresh from what was kept.
    bool m_learningGameBegins = true;
    // The turn's answer goes into the learning schedule.
    bool m_learningTurn = false;
    // The bar ran out on the turn: the schedule counts that as a miss.
    bool m_ranOut = false;
    NameCaller m_names;

    Phase m_phase = Phase::Waiting;
    TurnTime m_turnTime;
    bool m_covered = false;
    bool m_facesShown = false;
    bool m_picturesReady = true;
    bool m_memoriseBegun = false;
    bool m_memoriseTimeUp = false;
    // When the question opened, in the turn's time.
    qint64 m_askedAt = 0;
    QString m_caption;
    QString m_titel;
    QString m_backgroundPicture;
    bool m_backgroundVisible = false;
    DealtTurn m_turn;
    int m_selectedOption = 0;
    QString m_antwoord;
    Mark m_mark = Mark::None;
    int m_punten = 0;
    Countdown m_countdown;
    bool m_soundEffectsOn = true;
    PlaySettings m_playSettings;
    Tempo m_tempo = Tempo::Gewoon;
    TopTien m_topTien;
};
