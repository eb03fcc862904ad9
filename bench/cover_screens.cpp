// Screenshots of a turn that waits behind the info screen, taken on the screen it runs on (meant
// for Xvfb at 1920x1080 with openbox): the six-face board a moment into its memorise time, the info
// screen opened from it, the same info screen eight seconds later, the board right after the
// agreement button, and the question once the rest of the memorise time has run. The program's own
// flow opens the board and the info screen; the board's timers run as in play. Beside each picture
// it prints where the turn stood. Not a test: the pictures are for looking at.
// Usage: cover_screens OUTPUT_DIR [RUNTIME_DIR]

#include "app/AppFlow.h"
#include "app/InfoWindow.h"
#include "core/AppPaths.h"
#include "game/BoardModel.h"
#include "game/BoardWindow.h"
#include "sound/EffectPlayer.h"
#include "sound/Music.h"
#include "speech/Speech.h"
#include "ui/Dialogs.h"

#include "support/RecordingMusicPlayer.h"

#include "ScreenShot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QMetaEnum>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

class NamingDialogs final : public Dialogs
{
public:
    int boxes = 0;
    void inform(QWidget *, const QString &, const QString &) override { ++boxes; }
    bool askYesNo(QWidget *, const QString &, const QString &) override { return false; }
    QString askText(QWidget *, const QString &, const QString &) override { return QStringLiteral("Anna"); }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: cover_screens OUTPUT_DIR [RUNTIME_DIR]\n");
        return 1;
    }
    const QString outputDir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(outputDir);
    const QString runtime = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(SMOELTJES_BENCH_RUNTIME_DIR);
    // The build's pictures and help text; the settings and scores in a folder of its own.
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Data"));
    QFile::link(runtime + QStringLiteral("/Beeld"), dir.filePath(QStringLiteral("Beeld")));
    QFile::copy(runtime + QStringLiteral("/Data/Help.txt"), dir.filePath(QStringLiteral("Data/Help.txt")));
    const AppPaths paths(dir.path());

    NamingDialogs dialogs;
    SilentEffectPlayer effects;
    RecordingPlayer player;
    Music music(player, paths);
    SilentSpeech speech;
    AppFlow flow({paths, dialogs, effects, music, speech, dir.filePath(QStringLiteral("Fotos"))});
    const auto button = [](QWidget *window, const char *name) {
        return window->findChild<QAbstractButton *>(QLatin1String(name));
    };
    flow.runStartupSequence();  // what the splash's tick does
    settle(1000);  // the chooser mapped by the window manager before it closes
    button(flow.chooser(), "opt2")->click();
    button(flow.chooser(), "cmdEinde")->click();
    BoardWindow *board = flow.board();
    if (!board)
        return 1;
    BoardModel &model = board->model();
    settle(1500);  // maximised and framed by the window manager

    int shot = 0;
    const auto shoot = [&](const char *what) {
        settle(300);
        const QString file = QDir(outputDir).filePath(QStringLiteral("%1-%2.png").arg(++shot).arg(QLatin1String(what)));
        QGuiApplication::primaryScreen()->grabWindow(0).save(file);
        std::printf("%s: phase %s, turn time %lld ms, memorise time left %d ms, named face %d, boxes %d\n",
                    qPrintable(file), QMetaEnum::fromType<BoardModel::Phase>().valueToKey(int(model.phase())),
                    static_cast<long long>(model.turnTime()), model.memoriseRemaining(), model.spokenPlace(),
                    dialogs.boxes);
    };

    button(board, "cmdStarten")->click();
    settle(1700);
    shoot("turn");
    button(board, "imgInfo")->click();
    shoot("info-opened");
    settle(8000);
    shoot("info-eight-seconds-later");
    QWidget *info = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (qobject_cast<InfoWindow *>(window) && window->isVisible())
            info = window;
    if (!info)
        return 1;
    button(info, "cmdSluit")->click();
    shoot("back-on-the-board");
    settle(model.memoriseRemaining() + 300);
    shoot("question");
    board->closeBoard();
    return 0;
}
