/*
 * Checks that the sound libraries stay out of the program until the first tune needs them. One
 * case has the dynamic loader list what the built program links against and finds no sound library
 * there. The other starts the program in this process, shows the splash and reads /proc/self/maps
 * to see none mapped yet. It then fires the splash's timer and expects the audio backend and each
 * of its libraries to be loaded.
 */
#include "app/DutchLanguage.h"
#include "app/Program.h"

#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString runtimeDir = QStringLiteral(SMOELTJES_RUNTIME_DIR);

// The sound libraries among the ones named, one name a line.
QStringList soundLibrariesIn(const QString &libraries)
{
    QStringList found;
    for (const QString &line : libraries.split(QLatin1Char('\n'))) {
        // A line such as "libSDL2-2.0.so.0 => /usr/lib/libSDL2-2.0.so.0 (0x7f..)" gives
        // "libSDL2-2.0.so.0": the last path part, cut at its first space.
        const QString file = line.section(QLatin1Char('/'), -1).section(QLatin1Char(' '), 0, 0);
        // The maps file names a library once for each of its mapped segments, so a file already
        // found is not added again.
        for (const char *name : {"libSDL2", "libfluidsynth", "libpulse", "smoeltjes-audio"})
            if (file.startsWith(QLatin1String(name)) && !found.contains(file))
                found.append(file);
    }
    return found;
}

QStringList soundLibrariesMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    // An unreadable maps file gives "?", so a check for an empty list fails rather than passes.
    return maps.open(QIODevice::ReadOnly) ? soundLibrariesIn(QString::fromLocal8Bit(maps.readAll())) : QStringList{QStringLiteral("?")};
}

} // namespace

class TestStartUp : public QObject
{
    Q_OBJECT

private slots:
    void theProgramItselfNeedsNoSoundLibrary()
    {
        // The dynamic loader lists what the program needs and ends without running it.
        QProcess loader;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
        loader.setProcessEnvironment(environment);
        loader.start(runtimeDir + QStringLiteral("/smoeltjes"), {});
        QVERIFY(loader.waitForFinished(60000));
        const QString libraries = QString::fromLocal8Bit(loader.readAllStandardOutput());
        QVERIFY2(libraries.contains(QStringLiteral("libQt6Widgets")), qPrintable(libraries));
        QCOMPARE(soundLibrariesIn(libraries), QStringList());
    }

    void theSplashComesUpWithoutTheSoundStackWhichTheFirstTuneLoads()
    {
        QTemporaryDir user;
        // No name typed: the build's own Data folder keeps no player of a test.
        ScriptedDialogs dialogs;
        Program program(AppPaths(runtimeDir, user.path()), dialogs);
        program.flow().start();
        installDutchLanguage(*qApp);
        QVERIFY(QTest::qWaitForWindowExposed(program.flow().splash()));
        // Lets queued events run, so whatever showing the splash loads is mapped before the check.
        QCoreApplication::processEvents();
        QCOMPARE(soundLibrariesMapped(), QStringList());

        // Firing the splash's timer at once stands for its wait ending, after which the first tune
        // loads the sound stack.
        fire(program.flow().splash()->findChild<QTimer *>(QStringLiteral("Timer1")));
        QVERIFY(program.audio().loadedBackend());
        QVERIFY(!program.flow().chooser()->windowIcon().isNull());
        const QStringList loaded = soundLibrariesMapped();
        for (const char *name : {"smoeltjes-audio.so", "libSDL2-2.0", "libSDL2_mixer", "libfluidsynth"})
            QVERIFY2(loaded.join(' ').contains(QLatin1String(name)), qPrintable(loaded.join(' ')));
    }
};

QTEST_MAIN(TestStartUp)
#include "test_start_up.moc"
