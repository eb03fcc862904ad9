#pragma once

#include "core/AppPaths.h"
#include "game/BoardConfig.h"
#include "game/DesignedFaces.h"
#include "game/PlaySettings.h"
#include "scores/ScoreEntry.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

#include <array>
#include <vector>

class DistinctDraw;
class EffectPlayer;
class RandomChoice;
class ScoreStore;
class Speech;
struct GameSession;

// What the window must do, in order, while an answer is judged.
class AnswerFeedback
{
public:
    virtual ~AnswerFeedback() = default;
    // The mark, the frame and the points are set: show them before the sound plays.
    virtual void showOutcome() = 0;
    // A modal message; returns when the player has closed it.
    virtual void tellPlayer(const QString &title, const QString &text) = 0;
};

// One game board: the endless chain of turns, the points and the top-10 update after every
// answer. The window shows what this holds and turns clicks and timer ticks into calls here.
class BoardModel : public QObject
{
    Q_OBJECT

public:
    enum class Mark { None, Right, Wrong };
    enum class FrameColour { White, Green, Red };

    static constexpr int maxPlaces = 6;
    static constexpr int optionCount = 4;
    static constexpr int countdownMaximum = 10;
    static constexpr int maximumPoints = 32767;
    static constexpr int memoriseMilliseconds = 6000;
    static constexpr int countdownMilliseconds = 1000;
    static constexpr int titleMilliseconds = 600;
    // The longest pause between two spoken names of the faces.
    static constexpr int longestNameStepMilliseconds = 2000;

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
        EffectPlayer &effects;
        AppPaths paths;
        Speech &speech;
    };

    BoardModel(BoardConfig config, Services services, QObject *parent = nullptr);

    void setFeedback(AnswerFeedback *feedback) { m_feedback = feedback; }
    // Plays with these faces from the next turn on (the drawn faces when null, or when there are
    // fewer faces than places). The source must outlive the board.
    void setFaceSource(const FaceSource *faces);
    const FaceSource &faces() const { return *m_faces; }

    // Handlers of the window's controls and timers.
    void startUp();
    void repeatStartUp();
    void start();
    void newTurn();
    void memoriseTimeEnded();
    void countdownTick();
    void selectOption(int index);
    void checkAnswer();
    void titleTick();
    void setSoundEffectsOn(bool on);
    // "Klaar!": ends the memorise time when there is no clock.
    void ready();
    // Speaks the next face's name and marks its face; the last step clears the mark.
    void nameTick();
    // The pointer rests on an option, or it got the keyboard focus.
    void optionPointedAt(int index);
    // A click anywhere on the board cuts off what is being said.
    void stopSpeaking();
    // Kept between runs; the tempo counts from the next turn on.
    void setSpeechOn(bool on);
    void setTempo(Tempo tempo);

    const BoardConfig &config() const { return m_config; }
    QString caption() const { return m_caption; }
    QString titel() const { return m_titel; }
    QString backgroundPicture() const { return m_backgroundPicture; }
    bool backgroundVisible() const { return m_backgroundVisible; }
    bool questionPictureVisible() const { return m_questionPictureVisible; }
    bool startButtonAvailable() const { return m_startButtonAvailable; }
    bool hintVisible() const { return m_hintVisible; }
    bool questionPanelVisible() const { return m_questionPanelVisible; }
    const Place &place(int index) const { return m_places[std::size_t(index)]; }
    const std::vector<int> &drawnNumbers() const { return m_drawnNumbers; }
    int tabelNummer() const { return m_tabelNummer; }
    int vraagPatroon() const { return m_vraagPatroon; }
    int askedFace() const { return m_askedFace; }
    QString optionCaption(int index) const { return m_options[std::size_t(index)]; }
    int selectedOption() const { return m_selectedOption; }
    QString solution() const { return m_oplossing; }
    QString answer() const { return m_antwoord; }
    bool checkEnabled() const { return m_checkEnabled; }
    Mark mark() const { return m_mark; }
    bool markVisible() const { return m_markVisible; }
    FrameColour frameColour() const { return m_frameColour; }
    bool frameVisible() const { return m_frameVisible; }
    int punten() const { return m_punten; }
    int seconden() const { return m_seconden; }
    int barValue() const { return m_barValue; }
    bool memoriseTimerRunning() const { return m_memoriseTimerRunning; }
    bool countdownTimerRunning() const { return m_countdownTimerRunning; }
    bool soundEffectsOn() const { return m_soundEffectsOn; }
    const PlaySettings &playSettings() const { return m_playSettings; }
    // The tempo of the turn in progress.
    Tempo tempo() const { return m_tempo; }
    int memoriseInterval() const { return tempoTimes(m_tempo).memoriseMs; }
    int countdownInterval() const { return tempoTimes(m_tempo).countdownTickMs; }
    int nameStepInterval() const;
    bool barVisible() const { return tempoTimes(m_tempo).clock; }
    bool readyButtonVisible() const { return m_memorising && !tempoTimes(m_tempo).clock; }
    bool namesTimerRunning() const { return m_namesTimerRunning; }
    // The face whose name is being said, -1 for none.
    int spokenPlace() const { return m_spokenPlace; }
    const TopTien &topTien() const { return m_topTien; }

    static QString rightMessage(const QString &name);
    static QString wrongMessage(const QString &name);

signals:
    // Anything shown has changed.
    void changed();
    // Only the scrolling caption moved on.
    void captionChanged();

private:
    void wisBord();
    void trekGetallen();
    void toonGezichten();
    void maakVraag();
    void updateTopTen();
    void setTimers(bool memorise, bool countdown);
    void prepareEveryName();
    void say(const QString &text);
    // How the voice says a name of this turn (a photo's name may carry its pronunciation).
    QString spoken(const QString &name) const;
    void speakNextName();
    void stopNames();

    BoardConfig m_config;
    Services m_services;
    AnswerFeedback *m_feedback = nullptr;
    DesignedFaces m_designedFaces;
    const FaceSource *m_faces = &m_designedFaces;

    QString m_caption;
    QString m_titel;
    QString m_backgroundPicture;
    bool m_backgroundVisible = false;
    bool m_questionPictureVisible = false;
    bool m_startButtonAvailable = true;
    bool m_started = false;
    bool m_hintVisible = true;
    bool m_questionPanelVisible = false;
    std::array<Place, maxPlaces> m_places;
    std::vector<int> m_drawnNumbers;
    int m_tabelNummer = 0;
    QHash<QString, QString> m_spokenNames;  // this turn's names as shown: as said
    int m_vraagPatroon = 0;
    int m_askedFace = -1;
    std::array<QString, optionCount> m_options;
    int m_selectedOption = 0;
    QString m_oplossing;
    QString m_antwoord;
    bool m_checkEnabled = true;
    Mark m_mark = Mark::None;
    bool m_markVisible = false;
    FrameColour m_frameColour = FrameColour::Green;
    bool m_frameVisible = true;
    int m_punten = 0;
    int m_seconden = 1;
    int m_barValue = 0;
    bool m_memoriseTimerRunning = false;
    bool m_countdownTimerRunning = false;
    bool m_soundEffectsOn = true;
    PlaySettingsStore m_settingsStore;
    PlaySettings m_playSettings;
    Tempo m_tempo = Tempo::Gewoon;
    bool m_memorising = false;
    bool m_namesTimerRunning = false;
    int m_nextNamePlace = 0;
    int m_spokenPlace = -1;
    QByteArray m_geluidGoed;
    QByteArray m_geluidFout;
    TopTien m_topTien;
};
