#include "app/DutchLanguage.h"
#include "app/Program.h"
#include "ui/Dialogs.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("smoeltjes"));
    QGuiApplication::setDesktopFileName(QStringLiteral("nl.smoeltjes.Smoeltjes"));
    installDutchLanguage(app);

    QtDialogs dialogs;
    Program program(AppPaths::forRunningProgram(), dialogs);
    QObject::connect(&program.flow(), &AppFlow::finished, &app, [] { QCoreApplication::exit(0); });
    program.flow().start();
    return QApplication::exec();
}
