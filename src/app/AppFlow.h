#pragma once

#include "app/ChooserWindow.h"
#include "app/EndWindow.h"
#include "app/RecordingPage.h"
#include "app/SplashWindow.h"
#include "core/AppPaths.h"
#include "game/BoardWindow.h"
#include "game/Clock.h"
#include "game/GameChance.h"
#include "game/GameSession.h"
#include "game/PlaySettings.h"
#include "game/RandomChoice.h"
#include "game/SystemDefaults.h"
#include "help/HelpWindows.h"
#include "learning/NameLearning.h"
#include "learning/PlayerList.h"
#include "photos/PhotoFaces.h"
#include "photos/QueuedPhotoDecoder.h"
#include "photos/PhotoSet.h"
#include "random/DistinctDraw.h"
#include "scores/ScoreStore.h"
#include "scores/ScoresWindow.h"
#include "sound/WaveEffects.h"

#include <QObject>
#include <QPointer>

#include <memory>

class Dialogs;
class EffectPlayer;
class GameSurface;
class Music;
class Speech;

// The program's course from the splash to the board, and what lives for the whole run.
class AppFlow : public QObject
{
    Q_OBJECT

public:
    struct Services
    {
        AppPaths paths;
        Dialogs &dialogs;
        EffectPlayer &effects;
        Music &music;
        Speech &speech;
        // Where the family's own photos are looked for; empty: the administrator's folder
        // ("fotomap") when set, else PhotoSet::defaultFolder().
        QString photoFolder = {};
        // What the boards' turns are timed by.
        const Clock &clock = Clock::steady();
        // The microphone the names are recorded with; none: no recording.
        VoiceRecorder *recorder = nullptr;
    };

    explicit AppFlow(Services services, QObject *parent = nullptr);
    ~AppFlow() override;

    // Shows the splash; its timer starts the rest.
    void start();
    // The splash timer's one tick: music, the chooser, the player's name.
    void runStartupSequence();
    void openBoard(int faceCount);
    // "namen inspreken" from the board choice; back to it when done.
    void openRecordingPage();
    // The board's close image: the top 10 on request, then the end screen.
    void closeGame();
    void openScores();
    void openEndScreen();

    GameSession &session() { return m_session; }
    // Opened at first use: nothing of the score list is touched before the splash shows.
    ScoreStore &scores();
    SplashWindow *splash() const { return m_splash; }
    ChooserWindow *chooser() const { return m_chooser; }
    BoardWindow *board() const { return m_board; }
    ScoresWindow *scoresWindow() const { return m_scoresWindow; }
    HelpWindows &helpWindows() { return m_helpWindows; }
    QueuedPhotoDecoder &photoDecoder() { return m_photoDecoder; }
    EndWindow *endWindow() const { return m_endWindow; }
    RecordingPage *recordingPage() const { return m_recordingPage; }
    // The game's one window, made as the start-up runs.
    GameSurface *surface();

    static QString namePrompt();
    // Who played here before, most recent first.
    const PlayerList &players() const { return m_players; }
    // The grown-ups' page over the board choice.
    void openProgress();

signals:
    // The end screen's time is up: the program ends.
    void finished();

private:
    QString askPlayerName();

    Services m_services;
    GameSession m_session;
    DistinctDraw m_draw;
    ClockRandomChoice m_random;
    GameChance m_chance{m_random};
    // The names learnt on own photos, kept over the boards of the run.
    std::unique_ptr<NameLearning> m_learning;
    WaveEffects m_effects;
    // The administrator's defaults, read once at the start.
    SystemDefaults m_system;
    // The one store of the kept choices: the chooser keeps the photo choice in it, the board the others.
    PlaySettingsStore m_settings;
    PlayerList m_players;
    std::unique_ptr<ScoreStore> m_scores;
    std::unique_ptr<PhotoFaces> m_photoFaces;
    QueuedPhotoDecoder m_photoDecoder;
    HelpWindows m_helpWindows;
    QPointer<SplashWindow> m_splash;
    QPointer<ChooserWindow> m_chooser;
    QPointer<BoardWindow> m_board;
    QPointer<ScoresWindow> m_scoresWindow;
    QPointer<EndWindow> m_endWindow;
    QPointer<RecordingPage> m_recordingPage;
    NoVoiceRecorder m_noRecorder;
    QPointer<GameSurface> m_surface;
};
