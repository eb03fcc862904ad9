// Screenshots of the verdict on the board: right, wrong and a time-out on the four- and the
// six-face board, each at the end of its movement, and a right one halfway through it. Meant for
// Xvfb with a window manager. Not a test: the pictures are for looking at.
// Usage: verdict_screens OUTPUT_DIR [PREFIX]

#include "app/DutchLanguage.h"
#include "core/AppPaths.h"
#include "game/BoardModel.h"
#include "game/BoardWindow.h"
#include "game/GameSession.h"
#include "game/RandomChoice.h"
#include "game/VerdictMotion.h"
#include "photos/QueuedPhotoDecoder.h"
#include "random/DistinctDraw.h"
#include "scores/ScoreStore.h"
#include "sound/SoundEffects.h"
#include "speech/Speech.h"
#include "ui/Dialogs.h"

#include "ScreenShot.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {

// Set once in main from the command line before any screenshot is taken, then read by shoot for
// every picture.
QString outputDir;
QString prefix;

// Writes the screen to OUTPUT_DIR/PREFIX+name.png; for example, prefix "a-" and name
// "4-faces-right" give a-4-faces-right.png in the output folder.
void shoot(const QString &name)
{
    saveScreen(QDir(outputDir).filePath(prefix + name + QStringLiteral(".png")));
}

// Answers 1 whatever the bound, so every choice the board makes through it comes out the same on
// each run and the pictures can be compared.
class FirstChoice final : public RandomChoice
{
public:
    int upTo(int) override { return 1; }
};

// Decides which option is selected and whether the answer is checked at once or left to the
// countdown.
enum class Ending { Right, Wrong, TimeOut };

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installDutchLanguage(app);
    // Without an output folder nothing can be saved, so the program stops with exit code 2.
    if (argc < 2) {
        std::fprintf(stderr, "usage: verdict_screens OUTPUT_DIR [PREFIX]\n");
        return 2;
    }
    outputDir = QString::fromLocal8Bit(argv[1]);
    prefix = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    QDir().mkpath(outputDir);
    // The user data, settings included, goes under the output folder, next to the pictures.
    const AppPaths paths(QStringLiteral(SMOELTJES_BENCH_RUNTIME_DIR), QDir(outputDir).filePath(QStringLiteral("userdata")));
    QtDialogs dialogs;
    PlaySettingsStore settings(paths.settingsFile());
    QueuedPhotoDecoder photoDecoder;
    GameSession session{QStringLiteral("Anna"), 0};
    DistinctDraw draw;
    FirstChoice choice;
    SilentSoundEffects effects;
    SilentSpeech speech;
    // Removing the old score file first means each run starts from an empty score list.
    const QString scoreFile = QDir(outputDir).filePath(QStringLiteral("scores1.dat"));
    QFile::remove(scoreFile);
    ScoreStore scores(scoreFile);

    for (const int faces : {4, 6}) {
        const BoardConfig config = faces == 6 ? BoardConfig::sixFaces() : BoardConfig::fourFaces();
        BoardModel model(config, BoardModel::Services{session, draw, choice, scores, effects, paths, speech, settings});
        auto *board = new BoardWindow(model, dialogs, paths, photoDecoder);
        board->showFullScreen();
        settle(1500);
        // No names to wait for: the question opens as soon as the time is up.
        model.setSpeechOn(false);
        // Starting is only needed once per board; each later ending moves on with nextTurn.
        model.start();
        auto *motion = board->findChild<VerdictMotion *>(QStringLiteral("verdictMotion"));
        for (const auto &[ending, name] : {std::pair{Ending::Right, "right"}, std::pair{Ending::Wrong, "wrong"},
                                           std::pair{Ending::TimeOut, "time-out"}}) {
            // After the first ending the model is left in the Judged phase and has to go on to the
            // next turn before faces can be shown again.
            if (model.phase() == BoardModel::Phase::Judged)
                model.nextTurn();
            // The phases are pushed by hand, not by timers: faces shown, memorise time over,
            // question open.
            model.facesShown();
            model.memoriseTimeEnded();
            // For Right only the solution is selected; otherwise each wrong option is selected in
            // turn.
            for (int i = 0; i < BoardModel::optionCount; ++i)
                if ((model.optionCaption(i) == model.solution()) == (ending == Ending::Right))
                    model.selectOption(i);
            if (ending == Ending::TimeOut) {
                // A time-out leaves a wrong option selected (option 1 when option 0 is the
                // solution) while every countdown tick runs out.
                model.selectOption(model.optionCaption(0) == model.solution() ? 1 : 0);
                for (int tick = 0; tick < BoardModel::countdownMaximum; ++tick)
                    model.countdownTick();
            } else {
                model.checkAnswer();
            }
            const QString base = QStringLiteral("%1-faces-%2").arg(faces).arg(QLatin1String(name));
            if (ending == Ending::Right) {
                // Pausing and jumping to 280 ms holds the right-answer movement partway for the
                // moving shot.
                motion->animation()->pause();
                motion->animation()->setCurrentTime(280);
                settle(300);
                shoot(base + QStringLiteral("-moving"));
            }
            // The final picture of each ending is taken only after the motion has been stopped.
            motion->stop();
            settle(300);
            shoot(base);
        }
        board->closeBoard();
        settle(200);
    }
    return 0;
}
