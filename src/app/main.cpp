#include "app/DutchLanguage.h"
#include "app/Program.h"
#include "learning/ProgressFile.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <malloc.h>
#include <string_view>

int main(int argc, char *argv[])
{
    // Answered before QApplication exists, so it needs no display and opens no window.
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--version") {
            std::puts("smoeltjes " SMOELTJES_VERSION);
            return 0;
        }
        if (std::string_view(argv[i]) == "--voortgang") {
            // Only the core: the paths need the program's folder and name, nothing needs a display.
            QCoreApplication core(argc, argv);
            QCoreApplication::setApplicationName(QStringLiteral("smoeltjes"));
            const QByteArray csv = ProgressFile(AppPaths::forRunningProgram().progressFile()).text();
            const bool written = std::fwrite(csv.constData(), 1, std::size_t(csv.size()), stdout) == std::size_t(csv.size());
            return std::fflush(stdout) == 0 && written ? 0 : 1;
        }
    }

    // Pictures (a backdrop is megabytes) always get pages of their own, given back when they are
    // freed: glibc would otherwise raise this bound after the first one and keep the next ones,
    // once freed, in the heap for good.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);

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
