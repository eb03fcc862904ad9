#pragma once

#include "game/BoardModel.h"
#include "game/FacePictures.h"
#include "game/PlayArea.h"
#include "ui/ScaledLayout.h"

#include <QSet>
#include <QWidget>

class BoardTimers;
class ColourButton;
class Dialogs;
class ImageButton;
class MenuStrip;
class MusicPanel;
class PhotoDecoder;
class QLabel;
class QuestionPanel;
class SettingsPanel;
class StarBurst;
class VerdictMotion;
class VerdictPanel;

// The game board window (four or six faces). It shows what its model holds and turns clicks
// and timer ticks into calls on the model; the menu icons are announced to the program.
class BoardWindow : public QWidget
{
    Q_OBJECT

public:
    // Photos among the faces are decoded by `photos`.
    BoardWindow(BoardModel &model, Dialogs &dialogs, const AppPaths &paths, PhotoDecoder &photos,
                QWidget *parent = nullptr);
    ~BoardWindow() override;

    BoardModel &model() { return m_model; }

    // Closes the board through the program's own flow (the title bar has no close button).
    void closeBoard();

    // Something the player sees instead of the turn (a window, a panel, a question): the turn
    // waits until no cover is left. A widget covers while it is shown, until it is gone.
    void coverWith(QWidget *cover);
    void setCoveredBy(const QObject *cover, bool covered);

    // The music icon shows whether the music plays.
    void showMusicOn(bool on);

signals:
    void infoRequested();
    void helpRequested();
    void closeRequested();
    void musicOnOffRequested();
    void musicChosen(const QString &musicNumber);
    void musicChoiceConfirmed();
    void backgroundClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void connectPanels();
    void stackControls();
    void render();
    void enterPhase(BoardModel::Phase phase);
    // The judged answer's verdict on the board, until the player asks for the next turn.
    void showVerdict();
    // The bubble beside the asked face, clear of its frame, its mark and the points.
    void placeVerdict();
    // Fits the play area to the window: scaled by the largest factor that fits, centred.
    void relayout();
    // Each name under a face in the type and room of the window's scale (all of them when `anew`).
    void fitNames(bool anew = false);
    void loadQuestionPicture();
    void enterPressed();
    void releaseFocusFrom(QWidget *control);
    QPixmap facePicture(int faceNumber, QSize placeSize);
    QSize shownSize(QSize placeSize) const;
    // A turn on photos waits until they are decoded, all of them, and then shows them together.
    void prepareTurnPictures();

    BoardModel &m_model;
    Dialogs &m_dialogs;
    AppPaths m_paths;
    FacePictures m_facePictures;
    bool m_closing = false;
    bool m_backgroundPressed = false;
    ScaledLayout m_layout;
    QString m_backgroundName;
    bool m_questionPictureSized = false;
    // A new turn's faces are set but not yet painted.
    bool m_facesAwaited = false;
    QSet<const QObject *> m_covers;
    QSet<QObject *> m_watchedCovers;

    PlayArea m_area;
    BoardTimers *m_timers = nullptr;
    MusicPanel *m_music = nullptr;
    SettingsPanel *m_settings = nullptr;
    QuestionPanel *m_question = nullptr;
    MenuStrip *m_menu = nullptr;
    ColourButton *m_cmdKlaar = nullptr;
    ColourButton *m_cmdStarten = nullptr;
    VerdictPanel *m_verdict = nullptr;
    StarBurst *m_stars = nullptr;
    VerdictMotion *m_motion = nullptr;
};
