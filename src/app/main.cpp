#include "app/DutchLanguage.h"
#include "app/Program.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QTimer>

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

    QtDialogs dialogs;
    Program program(AppPaths::forRunningProgram(), dialogs);
    QObject::connect(&program.flow(), &AppFlow::finished, &app, [] { QCoreApplication::exit(0); });
    program.flow().start();
    // The splash shows only the game's own texts: the toolkit's translation can wait until it is up.
    QTimer::singleShot(0, &app, [&app] { installDutchLanguage(app); });
    return QApplication::exec();
}
