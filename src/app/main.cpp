#include "app/AppFlow.h"
#include "app/AppPaths.h"
#include "app/DutchLanguage.h"
#include "sound/AudioDevice.h"
#include "sound/Music.h"
#include "sound/SdlEffectPlayer.h"
#include "sound/SdlMusicPlayer.h"
#include "ui/Dialogs.h"

#include <QApplication>

#include <cstdio>
#include <string_view>

int main(int argc, char *argv[])
{
    // Answered before QApplication exists, so it needs no display and opens no window.
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--version") {
            std::puts("smoeltjes " SMOELTJES_VERSION);
            return 0;
        }
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("smoeltjes"));
    QApplication::setApplicationVersion(QStringLiteral(SMOELTJES_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("nl.smoeltjes.Smoeltjes"));
    installDutchLanguage(app);

    const AppPaths paths = AppPaths::forRunningProgram();
    // Nothing here touches the audio device: it opens at the first sound.
    AudioDevice audio;
    SdlEffectPlayer effects(audio);
    SdlMusicPlayer musicPlayer(audio);
    Music music(musicPlayer, paths);
    QtDialogs dialogs;

    AppFlow flow({paths, dialogs, effects, music});
    QObject::connect(&flow, &AppFlow::finished, &app, [] { QCoreApplication::exit(0); });
    flow.start();
    return QApplication::exec();
}
