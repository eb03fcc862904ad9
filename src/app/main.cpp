#include "app/DutchLanguage.h"
#include "app/Program.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("smoeltjes"));
    QGuiApplication::setDesktopFileName(QStringLiteral("nl.smoeltjes.Smoeltjes"));

    QtDialogs dialogs;
    Program program(AppPaths::forRunningProgram(), dialogs);
    QObject::connect(&program.flow(), &AppFlow::finished, &app, [] { QCoreApplication::exit(0); });
    program.flow().start();
    // The splash shows only the game's own texts: the toolkit's translation can wait until it is up.
    QTimer::singleShot(0, &app, [&app] { installDutchLanguage(app); });
    return QApplication::exec();
}
