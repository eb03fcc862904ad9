/*
 * Drives the program from the splash screen through name entry and the chooser to a board, then to
 * the scores or straight to the end screen, all shown as pages of one GameSurface. start shows the
 * splash; its start request builds the surface and chooser and asks the player's name. The
 * chooser's signals open a board, the recording page or the progress page; the board's close
 * request leads through a yes/no question to the next page, and the end screen's timeUp becomes
 * finished. Each page is opened at most once, guarded by its pointer, and deleted in the
 * destructor; the score store is made only on first use.
 */
#include "app/AppFlow.h"

#include "app/ChooserWindow.h"
#include "app/FaceChoiceBox.h"
#include "app/PlayerPicker.h"
#include "app/ProgressPage.h"
#include "game/DesignedFaces.h"
#include "app/InfoWindow.h"
#include "app/SplashWindow.h"
#include "game/BoardModel.h"
#include "game/BoardWindow.h"
#include "help/HelpWindow.h"
#include "learning/Calendar.h"
#include "photos/PhotoPicture.h"
#include "sound/Music.h"
#include "ui/Dialogs.h"
#include "ui/GameSurface.h"
#include "ui/WindowLook.h"

#include <QApplication>
#include <QIcon>

// The photo folder falls back in two steps: the one given, else this machine's default, else the
// photo set's own default folder.
AppFlow::AppFlow(Services services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_effects(m_services.effects, m_services.paths)
    , m_system(SystemDefaults::forThisMachine())
    , m_settings(m_services.paths.settingsFile(), m_system.settings(), m_system.locked())
    , m_players(m_services.paths.playersFile())
    , m_helpWindows(m_services.paths.helpFile())
{
    if (m_services.photoFolder.isEmpty())
        m_services.photoFolder = m_system.photoFolder().isEmpty() ? PhotoSet::defaultFolder() : m_system.photoFolder();
}

// Help windows close first; the surface is deleted last, after every page that was shown in it.
AppFlow::~AppFlow()
{
    m_helpWindows.closeAll();
    delete m_recordingPage;
    delete m_endWindow;
    delete m_scoresWindow;
    delete m_board;
    delete m_chooser;
    delete m_splash;
    delete m_surface;
}

// Created on first use only, so the score file is prepared only when a board or the scores page
// needs it.
ScoreStore &AppFlow::scores()
{
    if (!m_scores)
        m_scores = std::make_unique<ScoreStore>(m_services.paths.prepareScoreFile());
    return *m_scores;
}

// The line breaks are written as \r\n pairs; a blank line separates the two sentences.
QString AppFlow::namePrompt()
{
    return QStringLiteral("Vul even je naam in. (maximum 15 tekens a.u.b.)\r\n\r\n"
                          "Gebruik in dit scherm even de knop 'HELP'\r\n"
                          "voor iets meer uitleg bij dit programma.");
}

void AppFlow::start()
{
    m_splash = new SplashWindow;
    connect(m_splash, &SplashWindow::startRequested, this, &AppFlow::runStartupSequence);
    m_splash->show();
}

void AppFlow::runStartupSequence()
{
    // Once by the hidden music host as it loads, once more by the start itself.
    m_services.music.startUp();
    m_services.music.startUp();

    QApplication::setWindowIcon(programIcon());
    // The game's one window, on the screen the splash came up on; every page and box lies in it.
    m_surface = new GameSurface;
    // The surface opens on the splash's screen, or with no screen given when there is no splash.
    m_surface->enter(m_splash ? m_splash->screen() : nullptr);
    m_chooser = new ChooserWindow(m_settings, nullptr, m_services.photoFolder);
    connect(m_chooser, &ChooserWindow::boardChosen, this, &AppFlow::openBoard);
    connect(m_chooser, &ChooserWindow::recordNamesAsked, this, &AppFlow::openRecordingPage);
    m_surface->showPage(m_chooser);

    connect(m_chooser, &ChooserWindow::progressRequested, this, &AppFlow::openProgress);
    // The player's name is asked only after the chooser is on screen, since both question boxes
    // are parented to it.
    m_session.spelerNaam = GameSession::playerName(askPlayerName());

    if (m_splash)
        m_splash->close();
}

// In-game drawing with remembered players offers a picker showing each player's photo (a
// case-insensitive name match; the last match wins) and drawn face; otherwise a plain text
// question is asked. An empty name returns at once and nothing is remembered. The face stays -1
// unless a new player is asked for one.
QString AppFlow::askPlayerName()
{
    const QString title = QStringLiteral("JE NAAM IS ...");
    const bool inGame = m_services.dialogs.drawsInGame();
    const DesignedFaces drawn(m_services.paths);
    QString name;
    if (inGame && !m_players.players().isEmpty()) {
        QList<PlayerPicker::Entry> entries;
        for (const PlayerList::Player &player : m_players.players()) {
            PlayerPicker::Entry entry{player.name, {}, {}};
            for (const PhotoSet::Photo &photo : m_chooser->photoSet().photos())
                if (photo.name.compare(player.name, Qt::CaseInsensitive) == 0)
                    entry.photoPath = photo.path;
            if (player.face >= 0)
                entry.facePath = drawn.picturePath(player.face);
            entries.append(entry);
        }
        // The QPointer turns null if the picker is deleted during run, so the delete that follows
        // then does nothing.
        QPointer<PlayerPicker> picker = new PlayerPicker(m_chooser, title, namePrompt(), entries);
        name = picker->run().name;
        delete picker;
    } else {
        name = m_services.dialogs.askText(m_chooser, title, namePrompt());
    }
    if (name.isEmpty())
        return name;
    int face = -1;
    // A new player picks the drawn face of their button on the way (or skips it).
    if (inGame && !m_players.find(name)) {
        QStringList faces;
        for (int i = 0; i < drawn.faceCount(); ++i)
            faces.append(drawn.picturePath(i));
        QPointer<FaceChoiceBox> box = new FaceChoiceBox(m_chooser, name, faces);
        face = box->run();
        delete box;
    }
    m_players.remember(name, face);
    return name;
}

void AppFlow::openProgress()
{
    // At most one progress page: none opens without a chooser, or when one is already in the
    // chooser's window.
    if (!m_chooser || m_chooser->window()->findChild<ProgressPage *>())
        return;
    QStringList names;
    for (const PlayerList::Player &player : m_players.players())
        names.append(player.name);
    auto *page = new ProgressPage(m_chooser, m_services.paths.progressFile(), m_chooser->photoSet(), names);
    page->open();
}

GameSurface *AppFlow::surface()
{
    // A board opened straight away (without the start-up) gets the window all the same.
    if (!m_surface) {
        m_surface = new GameSurface;
        m_surface->enter();
    }
    return m_surface;
}

void AppFlow::openBoard(int faceCount)
{
    // Only one board at a time; a second request while it is open is ignored.
    if (m_board)
        return;
    const BoardConfig config = faceCount == 6 ? BoardConfig::sixFaces() : BoardConfig::fourFaces();
    auto *model = new BoardModel(config, BoardModel::Services{m_session, m_draw, m_random, scores(), m_effects,
                                                              m_services.paths, m_services.speech, m_settings,
                                                              m_services.clock});
    // Photo faces and name learning apply only when photos were chosen; the learning object is
    // made once and kept for later boards.
    if (m_chooser && m_chooser->photosChosen()) {
        m_photoFaces = std::make_unique<PhotoFaces>(m_chooser->photoSet());
        model->setFaceSource(m_photoFaces.get());
        m_photoDecoder.prepareFaceFinder();
        if (!m_learning)
            m_learning = std::make_unique<NameLearning>(m_services.paths.progressFile(), Calendar::system(), m_chance);
        model->setLearning(m_learning.get());
    }
    m_board = new BoardWindow(*model, m_services.dialogs, m_services.paths, m_photoDecoder);
    // Parenting the model to the board means it is deleted together with the board.
    model->setParent(m_board);

    Music &music = m_services.music;
    // The music icon shows what the player says after each switch.
    m_board->showMusicOn(music.isPlaying());
    // The lambdas hold a reference to the music object inside m_services, which lives as long as
    // this flow.
    connect(m_board, &BoardWindow::musicOnOffRequested, this, [this, &music] {
        music.muziekAanUit();
        m_board->showMusicOn(music.isPlaying());
    });
    connect(m_board, &BoardWindow::musicChosen, this, [&music](const QString &number) {
        music.setMusicNumberText(number);
    });
    connect(m_board, &BoardWindow::musicChoiceConfirmed, this, [this, &music] {
        music.kiesMuziek();
        m_board->showMusicOn(music.isPlaying());
    });
    connect(m_board, &BoardWindow::closeRequested, this, &AppFlow::closeGame);
    // The turn waits behind a help window and behind the info screen.
    connect(m_board, &BoardWindow::helpRequested, this, [this] { m_board->coverWith(m_helpWindows.open(m_board)); });
    connect(m_board, &BoardWindow::backgroundClicked, this, [this] { m_helpWindows.closeAll(); });
    connect(m_board, &BoardWindow::infoRequested, this, [this] { m_board->coverWith(InfoWindow::openFrom(m_board)); });

    surface()->showPage(m_board);
    // The chooser is finished once the board is on the surface.
    if (m_chooser)
        m_chooser->finish();
}

void AppFlow::openRecordingPage()
{
    // The recording page opens only from the chooser and never while a board is open.
    if (m_recordingPage || !m_chooser || m_board)
        return;
    // Without a recorder service the built-in m_noRecorder is used.
    VoiceRecorder &recorder = m_services.recorder ? *m_services.recorder : m_noRecorder;
    // The photos are cut around their faces: the finder is made ready while the page builds.
    m_photoDecoder.prepareFaceFinder();
    m_recordingPage = new RecordingPage(m_chooser->photoFolder(), RecordingPage::Services{recorder, m_services.speech, m_photoDecoder, PhotoPicture::problem});
    // When recording ends the chooser reloads its photos and is shown again; with no chooser
    // nothing happens.
    connect(m_recordingPage, &RecordingPage::finished, this, [this] {
        if (!m_chooser)
            return;
        // The names just recorded are found by the next board's look at the folder.
        m_chooser->refreshPhotos();
        surface()->showPage(m_chooser);
    });
    surface()->showPage(m_recordingPage);
}

void AppFlow::closeGame()
{
    if (!m_board)
        return;
    // Whatever the answer, the board closes: its turn waits from now on.
    m_board->setCoveredBy(this, true);
    const bool showScores = m_services.dialogs.askYesNo(m_board, QStringLiteral("EINDE VAN 'SMOELTJES'."),
                                                        QStringLiteral("Wil je de 10 hoogste scores zien ?"));
    if (showScores)
        openScores();
    else
        openEndScreen();
    m_helpWindows.closeAll();
    // m_board is checked again before the board is closed, after the question and the next page
    // have been opened.
    if (m_board)
        m_board->closeBoard();
}

void AppFlow::openScores()
{
    // A second request while the scores page is open is ignored; its end request leads to the end
    // screen.
    if (m_scoresWindow)
        return;
    m_scoresWindow = new ScoresWindow(scores());
    connect(m_scoresWindow, &ScoresWindow::endRequested, this, &AppFlow::openEndScreen);
    surface()->showPage(m_scoresWindow);
}

void AppFlow::openEndScreen()
{
    if (m_endWindow)
        return;
    // A score a full disk kept out gets one more try; the program ends as ever either way.
    const bool scoresKept = !m_scores || m_scores->retryUnsaved();
    m_endWindow = new EndWindow(m_session.spelerNaam, m_services.paths, scoresKept);
    connect(m_endWindow, &EndWindow::timeUp, this, &AppFlow::finished);
    surface()->showPage(m_endWindow);
}
