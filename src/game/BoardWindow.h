#pragma once

#include "game/BoardModel.h"
#include "ui/ScaledLayout.h"

#include <QHash>
#include <QPixmap>
#include <QWidget>

#include <array>

class BoardTimers;
class ColourButton;
class Dialogs;
class ImageButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QRadioButton;

// The game board window (four or six faces). It shows what its model holds and turns clicks
// and timer ticks into calls on the model; the menu icons are announced to the program.
class BoardWindow : public QWidget
{
    Q_OBJECT

public:
    BoardWindow(BoardModel &model, Dialogs &dialogs, const AppPaths &paths, QWidget *parent = nullptr);

    BoardModel &model() { return m_model; }

    // Closes the board through the program's own flow (the title bar has no close button).
    void closeBoard();

signals:
    void infoRequested();
    void helpRequested();
    void closeRequested();
    void musicOnOffRequested();
    void musicChosen(const QString &musicNumber);
    void musicChoiceConfirmed();
    void backgroundClicked();

protected:
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void buildMenuStrip();
    void buildQuestionPanel();
    void buildMusicPanel();
    void buildSoundPanel();
    void buildPlayArea();
    void render();
    void enterPhase(BoardModel::Phase phase);
    void tellOutcome();
    // Fits the play area to the window: scaled by the largest factor that fits, centred.
    void relayout();
    // Each name under a face and beside an answer in the type and room of the window's scale.
    void fitNames();
    void loadQuestionPicture();
    void enterPressed();
    void releaseFocusFrom(QWidget *control);
    QPixmap facePicture(int faceNumber, const QLabel *place);
    void releaseFaceSourcesNotInTurn();

    BoardModel &m_model;
    Dialogs &m_dialogs;
    AppPaths m_paths;
    bool m_closing = false;
    bool m_rendering = false;
    bool m_backgroundPressed = false;
    QHash<QString, QPixmap> m_pictures;
    // The decoded files of the faces of the current turn, so a new size only scales them again.
    QHash<int, QImage> m_faceSources;
    ScaledLayout m_layout;
    QString m_backgroundName;
    QString m_frameStyle;
    bool m_questionPictureSized = false;

    BoardTimers *m_timers = nullptr;

    QGroupBox *m_fraMuziek = nullptr;
    QGroupBox *m_fraInstellen3 = nullptr;
    QCheckBox *m_chkGeluid = nullptr;
    QCheckBox *m_chkSpreken = nullptr;
    std::array<QRadioButton *, 3> m_optTempo{};
    ColourButton *m_cmdKlaar = nullptr;
    QWidget *m_shpNaam = nullptr;
    ColourButton *m_cmdStarten = nullptr;
    QGroupBox *m_fraSmiley = nullptr;
    ColourButton *m_cmdControleer = nullptr;
    std::array<QRadioButton *, BoardModel::optionCount> m_optNaam{};
    QProgressBar *m_prgBar1 = nullptr;
    QLabel *m_imgControle = nullptr;
    QWidget *m_shpSmiley = nullptr;
    QLabel *m_lblScore = nullptr;
    QLabel *m_imgSmiley = nullptr;
    std::array<QLabel *, BoardModel::maxPlaces> m_lblNaam{};
    std::array<QLabel *, BoardModel::maxPlaces> m_imgSmileyB{};
    QLabel *m_lblStarten = nullptr;
    QLabel *m_img02 = nullptr;
    ImageButton *m_imgMuziek2 = nullptr;
    ImageButton *m_img01 = nullptr;
    QPixmap m_goed;
    QPixmap m_fout;
};
