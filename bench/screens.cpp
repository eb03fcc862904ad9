// Takes a screenshot of every window of the game on the screen it runs on (meant for Xvfb with a
// window manager, so that maximised windows fill the screen as on a desktop): the splash, the name
// box over the chooser, each of the eight backdrops with the hint and with a turn's names, a turn,
// the question, an answer's verdict, the two panels, the help text, the info page, the closing
// question, the top 10 and the end screen; given a folder of photos, both boards' turn and question
// on them too. Not a test: the pictures are for looking at.
// Usage: screens OUTPUT_DIR [RUNTIME_DIR [PHOTO_FOLDER]]

#include "core/AppPaths.h"
#include "app/ChooserWindow.h"
#include "app/DutchLanguage.h"
#include "app/EndWindow.h"
#include "app/InfoWindow.h"
#include "app/SplashWindow.h"
#include "game/BoardModel.h"
#include "game/BoardWindow.h"
#include "game/GameSession.h"
#include "game/RandomChoice.h"
#include "photos/PhotoFaces.h"
#include "photos/PhotoPicture.h"
#include "photos/PhotoSet.h"
#include "photos/QueuedPhotoDecoder.h"
#include "help/HelpWindow.h"
#include "help/HelpWindows.h"
#include "random/DistinctDraw.h"
#include "scores/ScoreStore.h"
#include "scores/ScoresWindow.h"
#include "sound/SoundEffects.h"
#include "speech/Speech.h"
#include "ui/Dialogs.h"
#include "ui/OverlayBox.h"

#include "ScreenShot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

QString outputDir;

void shoot(const QString &name)
{
    settle(400);
    saveScreen(QDir(outputDir).filePath(name + QStringLiteral(".png")));
}

// Takes the picture while the next modal box is open, then closes it.
void shootBox(const QString &name)
{
    QTimer::singleShot(600, [name] {
        shoot(name);
        // The game's boxes lie over its window; a toolkit dialog is closed as well.
        if (OverlayBox *box = OverlayBox::waiting()) {
            if (box->field())
                box->field()->setText(QStringLiteral("Anna"));
            box->answer(OverlayBox::Answer::Ok);
        } else if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            dialog->accept();
        }
    });
}

// The backdrop asked for; every other choice the first option.
class BackdropChoice final : public RandomChoice
{
public:
    int backdrop = 1;
    int upTo(int n) override { return n == 8 ? backdrop : 1; }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installDutchLanguage(app);
    if (argc < 2) {
        std::fprintf(stderr, "usage: screens OUTPUT_DIR [RUNTIME_DIR [PHOTO_FOLDER]]\n");
        return 2;
    }
    outputDir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(outputDir);
    const AppPaths paths(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(SMOELTJES_BENCH_RUNTIME_DIR),
                         QDir(outputDir).filePath(QStringLiteral("userdata")));
    QtDialogs dialogs;

    auto *splash = new SplashWindow;
    splash->findChild<QTimer *>(QStringLiteral("Timer1"))->stop();
    splash->show();
    shoot(QStringLiteral("01-splash"));
    PlaySettingsStore settings(paths.settingsFile());
    QueuedPhotoDecoder photoDecoder;
    auto *chooser = new ChooserWindow(settings);
    chooser->show();
    splash->close();
    shoot(QStringLiteral("02-chooser"));
    shootBox(QStringLiteral("03-name-box"));
    dialogs.askText(chooser, QStringLiteral("JE NAAM IS ..."),
                    QStringLiteral("Vul even je naam in. (maximum 15 tekens a.u.b.)\r\n\r\n"
                                   "Gebruik in dit scherm even de knop 'HELP'\r\n"
                                   "voor iets meer uitleg bij dit programma."));
    chooser->finish();

    GameSession session{QStringLiteral("Anna"), 0};
    DistinctDraw draw;
    BackdropChoice choice;
    SilentSoundEffects effects;
    SilentSpeech speech;
    // A copy of the shipped list: the answers given here change only the copy.
    const QString scoreFile = QDir(outputDir).filePath(QStringLiteral("scores1.dat"));
    QFile::remove(scoreFile);
    QFile::copy(paths.shippedScoreFile(), scoreFile);
    ScoreStore scores(scoreFile);
    HelpWindows help(paths.helpFile());

    for (const int faces : {4, 6}) {
        const BoardConfig config = faces == 6 ? BoardConfig::sixFaces() : BoardConfig::fourFaces();
        BoardModel model(config, BoardModel::Services{session, draw, choice, scores, effects, paths, speech, settings});
        auto *board = new BoardWindow(model, dialogs, paths, photoDecoder);
        board->showMaximized();
        const QString prefix = QStringLiteral("%1-faces-").arg(faces);
        model.start();
        shoot(prefix + QStringLiteral("turn"));
        if (faces == 4) {
            // A start-up repeated during play: the turn runs over each backdrop in turn.
            for (int backdrop = 1; backdrop <= 8; ++backdrop) {
                choice.backdrop = backdrop;
                model.repeatStartUp();
                shoot(prefix + QStringLiteral("backdrop%1-names").arg(backdrop));
            }
        }
        model.memoriseTimeEnded();
        model.countdownTick();
        model.countdownTick();
        shoot(prefix + QStringLiteral("question"));
        model.checkAnswer();
        shoot(prefix + QStringLiteral("answer-verdict"));
        model.nextTurn();
        settle(100);
        model.memoriseTimeEnded();
        shoot(prefix + QStringLiteral("question-first-tick"));
        board->findChild<QAbstractButton *>(QStringLiteral("imgMuziek2"))->click();
        shoot(prefix + QStringLiteral("music-panel"));
        board->findChild<QAbstractButton *>(QStringLiteral("cmdMuziekKeuze"))->click();
        board->findChild<QAbstractButton *>(QStringLiteral("imgInstellen"))->click();
        shoot(prefix + QStringLiteral("sound-panel"));
        board->findChild<QAbstractButton *>(QStringLiteral("cmdInstellen"))->click();
        if (faces == 6) {
            HelpWindow *window = help.open(board);
            for (int i = 0; i < 200; ++i)
                window->tick();
            shoot(prefix + QStringLiteral("help"));
            help.closeAll();
            InfoWindow *info = InfoWindow::openFrom(board);
            shoot(QStringLiteral("info"));
            info->close();
            shootBox(QStringLiteral("closing-question"));
            dialogs.askYesNo(board, QStringLiteral("EINDE VAN 'SMOELTJES'."),
                             QStringLiteral("Wil je de 10 hoogste scores zien ?"));
        }
        board->closeBoard();
        settle(200);
    }

    // Both boards on the photos of a folder, as they come from the decoder's worker.
    if (argc > 3) {
        const PhotoFaces photos(PhotoSet::scan(QString::fromLocal8Bit(argv[3]), PhotoPicture::problem));
        photoDecoder.prepareFaceFinder();
        for (const int faces : {4, 6}) {
            const BoardConfig config = faces == 6 ? BoardConfig::sixFaces() : BoardConfig::fourFaces();
            BoardModel model(config, BoardModel::Services{session, draw, choice, scores, effects, paths, speech, settings});
            model.setFaceSource(&photos);
            auto *board = new BoardWindow(model, dialogs, paths, photoDecoder);
            board->showMaximized();
            settle(300);
            model.start();
            for (int wait = 0; wait < 50 && model.awaitingPictures(); ++wait)
                settle(100);
            const QString prefix = QStringLiteral("%1-faces-photos-").arg(faces);
            shoot(prefix + QStringLiteral("turn"));
            model.memoriseTimeEnded();
            shoot(prefix + QStringLiteral("question"));
            board->closeBoard();
            settle(200);
        }
    }

    // The hint over each backdrop, as the board first opens.
    for (int backdrop = 1; backdrop <= 8; ++backdrop) {
        choice.backdrop = backdrop;
        BoardModel model(BoardConfig::fourFaces(), BoardModel::Services{session, draw, choice, scores, effects, paths, speech, settings});
        auto *board = new BoardWindow(model, dialogs, paths, photoDecoder);
        board->showMaximized();
        shoot(QStringLiteral("4-faces-backdrop%1-hint").arg(backdrop));
        board->closeBoard();
        settle(100);
    }

    auto *top = new ScoresWindow(scores);
    top->show();
    shoot(QStringLiteral("top10"));
    top->hide();
    auto *end = new EndWindow(QStringLiteral("Anna"), paths);
    end->findChild<QTimer *>(QStringLiteral("Timer1"))->stop();
    end->showMaximized();
    shoot(QStringLiteral("end"));
    return 0;
}
