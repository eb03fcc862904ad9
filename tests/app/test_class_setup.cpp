#include "app/AppFlow.h"
#include "app/ChooserWindow.h"
#include "game/BoardModel.h"
#include "game/BoardWindow.h"
#include "game/NameCaller.h"
#include "sound/EffectPlayer.h"
#include "sound/Music.h"

#include "support/ManualClock.h"
#include "support/RecordingMusicPlayer.h"
#include "support/RecordingSpeech.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QStringList pupils = {"Bo", "Cas", "Dirk", "Eva", "Fien", "Gijs", "Hanna"};
const QStringList recorded = {"Cas", "Fien", "Hanna"};

// A tenth of a second of silence, as the recording page writes it: 16-bit mono PCM.
QByteArray shortWave()
{
    const quint32 rate = 16000;
    const quint32 dataBytes = rate / 10 * 2;
    QByteArray wave;
    QDataStream out(&wave, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << rate << quint32(rate * 2) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    wave.append(QByteArray(int(dataBytes), '\0'));
    return wave;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A school machine: the administrator's file, the class folder in the pupil's home, a program folder.
struct ClassMachine
{
    ClassMachine()
    {
        classFolder = home.filePath(QStringLiteral("klas"));
        QDir().mkpath(classFolder);
        for (const QString &name : pupils) {
            QImage photo(40, 50, QImage::Format_RGB32);
            photo.fill(Qt::darkCyan);
            photo.save(QDir(classFolder).filePath(name + QStringLiteral(".jpg")));
        }
        for (const QString &name : recorded)
            writeFile(QDir(classFolder).filePath(name + QStringLiteral(".wav")), shortWave());

        writeFile(system.filePath(QStringLiteral("smoeltjes/smoeltjes.conf")),
                  "[General]\nfotomap=$HOME/klas\ntempo=rustig\neigenFotos=true\nvergrendeld=tempo\n");

        const QString shipped = QStringLiteral(SMOELTJES_RUNTIME_DIR);
        QFile::link(shipped + QStringLiteral("/Beeld"), program.filePath(QStringLiteral("Beeld")));
        QDir(program.path()).mkdir(QStringLiteral("Data"));
        // The pupil's own file from before: a tempo of their own and the names switched off.
        writeFile(AppPaths(program.path()).settingsFile(), "[General]\ntempo=gewoon\nnamen_uitspreken=false\n");
    }

    QTemporaryDir home;
    QTemporaryDir system;
    QTemporaryDir program;
    QString classFolder;
};

} // namespace

class TestClassSetup : public QObject
{
    Q_OBJECT

private slots:
    // A class set up by the administrator plays on the class's photos at the locked tempo, the
    // pupil's own file counting only where it may, and the recorded names in the children's voices.
    void aClassSetUpByTheAdministratorPlaysAsSetUp()
    {
        ClassMachine machine;
        QVERIFY(QFileInfo(machine.classFolder + QStringLiteral("/Cas.jpg")).size() > 0);
        const QByteArray savedHome = qgetenv("HOME");
        const QByteArray savedDirs = qgetenv("XDG_CONFIG_DIRS");
        qputenv("HOME", QFile::encodeName(machine.home.path()));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(QStringLiteral("/nergens:") + machine.system.path()));

        ScriptedDialogs dialogs;
        SilentEffectPlayer effects;
        QStringList log;
        RecordingSpeech speech(log);
        RecordingPlayer player;
        Music music(player, [](const QString &file) { return file; });
        ManualClock clock;
        AppFlow flow({AppPaths(machine.program.path()), dialogs, effects, music, speech, {}, clock});
        qputenv("HOME", savedHome);
        qputenv("XDG_CONFIG_DIRS", savedDirs);

        // The name box, then the chooser on the class folder with the photos already chosen.
        dialogs.names = {QStringLiteral("Anna")};
        flow.start();
        fire(flow.splash()->findChild<QTimer *>(QStringLiteral("Timer1")));
        QCOMPARE(flow.session().spelerNaam, QStringLiteral("Anna"));
        ChooserWindow *chooser = flow.chooser();
        QCOMPARE(chooser->photoFolder(), machine.classFolder);
        QCOMPARE(chooser->photoSet().count(), pupils.size());
        auto *ownPhotos = chooser->findChild<QCheckBox *>(QStringLiteral("chkEigenFotos"));
        QVERIFY(ownPhotos->isChecked());
        QVERIFY(ownPhotos->isEnabled());  // only the tempo is locked
        chooser->findChild<QAbstractButton *>(QStringLiteral("opt1"))->click();
        chooser->findChild<QAbstractButton *>(QStringLiteral("cmdEinde"))->click();

        BoardWindow *board = flow.board();
        QVERIFY(board && board->isVisible());
        BoardModel &model = board->model();
        QCOMPARE(model.config().faceCount, 4);
        QVERIFY(model.faces().arePhotos());
        // The pupil's tempo gives way to the locked one; their switched-off names count.
        QCOMPARE(model.playSettings(), (PlaySettings{false, Tempo::Rustig, true}));

        auto child = [board](const char *name) { return board->findChild<QAbstractButton *>(QLatin1String(name)); };
        child("imgInstellen")->click();
        QVERIFY(child("optTempo1")->isChecked());
        for (const char *option : {"optTempo0", "optTempo1", "optTempo2"}) {
            QVERIFY2(!child(option)->isEnabled(), option);
            QCOMPARE(child(option)->toolTip(), QStringLiteral("ingesteld door de beheerder"));
        }
        // A click on a greyed option does nothing; even one ticked behind the greying (as the
        // accessibility bus may) leaves the tempo where the administrator put it.
        QTest::mouseClick(child("optTempo0"), Qt::LeftButton);
        QVERIFY(child("optTempo1")->isChecked());
        child("optTempo2")->setChecked(true);
        QCOMPARE(model.playSettings().tempo, Tempo::Rustig);

        // The names are free: switched on, the speech is given exactly the three recordings.
        auto *speak = board->findChild<QCheckBox *>(QStringLiteral("chkSpreken"));
        QVERIFY(speak->isEnabled());
        QVERIFY(!speak->isChecked());
        QVERIFY(speech.recordings.isEmpty());
        speak->click();
        Speech::Recordings expected;
        for (const QString &name : recorded)
            expected.insert(name, QDir(machine.classFolder).filePath(name + QStringLiteral(".wav")));
        QCOMPARE(speech.recordings, expected);
        for (const QString &name : pupils)
            QVERIFY2(speech.prepared.contains(name), qPrintable(name));
        child("cmdInstellen")->click();
        child("cmdStarten")->click();
        QCOMPARE(model.tempo(), Tempo::Rustig);

        // One turn's names are called; every name is said, the recorded ones heard from their files.
        // The photos are decoded on the decoder's worker: its results are taken in once it is done.
        for (int round = 0; round < 10 && model.awaitingPictures(); ++round) {
            flow.photoDecoder().queue().waitUntilIdle();
            QCoreApplication::sendPostedEvents();
        }
        QVERIFY(!model.awaitingPictures());
        fire(board->findChild<QTimer *>(QStringLiteral("tmrGezichten")));
        auto *names = board->findChild<QTimer *>(QStringLiteral("tmrNamen"));
        for (int step = 0; names->isActive() && step < 100; ++step) {
            speech.speakingNow = false;
            clock.advance(NameCaller::longestStepMilliseconds);
            fire(names);
        }
        QStringList onBoard;
        for (int i = 0; i < 4; ++i)
            onBoard.append(model.place(i).name);
        QStringList said = speech.said();
        said.sort();
        onBoard.sort();
        QCOMPARE(said, onBoard);

        // What the pupil switched is kept; the locked tempo is not written into their file.
        QFile own(AppPaths(machine.program.path()).settingsFile());
        QVERIFY(own.open(QIODevice::ReadOnly));
        const QByteArray kept = own.readAll();
        QVERIFY2(kept.contains("namen_uitspreken=true") && !kept.contains("tempo="), kept.constData());
        board->closeBoard();
    }
};

QTEST_MAIN(TestClassSetup)
#include "test_class_setup.moc"
