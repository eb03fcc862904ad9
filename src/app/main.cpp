#include "app/AppFlow.h"
#include "app/AppPaths.h"
#include "app/DutchLanguage.h"
#include "sound/AudioDevice.h"
#include "sound/Music.h"
#include "sound/SdlEffectPlayer.h"
#include "sound/SdlMusicPlayer.h"
#include "speech/EspeakSpeech.h"
#include "ui/Dialogs.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("smoeltjes"));
    QGuiApplication::setDesktopFileName(QStringLiteral("nl.smoeltjes.Smoeltjes"));
    installDutchLanguage(app);

    const AppPaths paths = AppPaths::forRunningProgram();
    // Nothing here touches the audio device: it opens at the first sound.
    AudioDevice audio;
    SdlEffectPlayer effects(audio);
    SdlMusicPlayer musicPlayer(audio);
    Music music(musicPlayer, paths);
    QtDialogs dialogs;
    EspeakSpeech speech(audio);

    AppFlow flow({paths, dialogs, effects, music, speech});
    QObject::connect(&flow, &AppFlow::finished, &app, [] { QCoreApplication::exit(0); });
    flow.start();
    return QApplication::exec();
}
