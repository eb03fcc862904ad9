#include "app/AppFlow.h"
#include "app/ChooserWindow.h"
#include "sound/EffectPlayer.h"
#include "sound/Music.h"
#include "speech/Speech.h"

#include "support/RecordingMusicPlayer.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A parent's photo folder inside a pictures folder of its own.
struct PhotoFolder
{
    PhotoFolder() : path(QDir(dir.path()).filePath(QStringLiteral("Afbeeldingen/Smoeltjes"))) {}

    void fill(const QStringList &names)
    {
        QDir().mkpath(path);
        for (const QString &name : names) {
            QImage photo(40, 50, QImage::Format_RGB32);
            photo.fill(Qt::darkCyan);
            photo.save(QDir(path).filePath(name + QStringLiteral(".png")));
        }
    }

    QTemporaryDir dir;
    QString path;
};

QSettings settings()
{
    return QSettings(QStringLiteral("smoeltjes"), QStringLiteral("smoeltjes"));
}

QString programFolder(const QTemporaryDir &dir)
{
    const QString shipped = QStringLiteral(SMOELTJES_RUNTIME_DIR);
    QFile::link(shipped + QStringLiteral("/Beeld"), dir.filePath(QStringLiteral("Beeld")));
    QDir(dir.path()).mkdir(QStringLiteral("Data"));
    return dir.path();
}

const QStringList sevenChildren = {"Bo", "Cas", "Dirk", "Eva", "Fien", "Gijs", "Hanna"};

} // namespace

class TestPhotoChooser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The choice is kept in the settings: never in the real ones of whoever runs the tests.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(settings().fileName().contains(QStringLiteral(".qttest")));
    }

    void init() { settings().clear(); }

    void theChooserSaysWhatItFoundAndOffersPhotosOnlyWhenEnough()
    {
        PhotoFolder folder;
        PlaySettingsStore kept(AppPaths::usersSettingsFile());
        ChooserWindow chooser(kept, nullptr, folder.path);
        QList<QUrl> opened;
        chooser.setFolderOpener([&](const QUrl &url) {
            opened << url;
            return true;
        });
        auto *box = chooser.findChild<QCheckBox *>(QStringLiteral("chkEigenFotos"));
        auto *line = chooser.findChild<QLabel *>(QStringLiteral("lblFotos"));
        QCOMPARE(box->text(), QStringLiteral("eigen foto's"));
        QCOMPARE(line->textFormat(), Qt::PlainText);
        QVERIFY(!box->isEnabled());
        QCOMPARE(line->text(), QStringLiteral("Zet minstens 6 foto's in Afbeeldingen/Smoeltjes."));

        // The folder button makes the folder and shows it.
        chooser.findChild<QAbstractButton *>(QStringLiteral("cmdFotoMap"))->click();
        QVERIFY(QFileInfo(folder.path).isDir());
        QCOMPARE(opened, QList<QUrl>({QUrl::fromLocalFile(folder.path)}));

        folder.fill({"Bo", "Cas", "Dirk"});
        chooser.refreshPhotos();
        QVERIFY(!box->isEnabled());
        QCOMPARE(line->text(), QStringLiteral("3 foto's gevonden. Zet er minstens 6 in Afbeeldingen/Smoeltjes."));

        folder.fill({"Eva", "Fien", "Gijs", "Cas (2)"});
        QFile broken(QDir(folder.path).filePath(QStringLiteral("Hanna.jpg")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("geen foto");
        broken.close();
        chooser.refreshPhotos();
        QVERIFY(box->isEnabled());
        QVERIFY(!box->isChecked());
        QCOMPARE(line->text(), QStringLiteral("6 foto's gevonden. Overgeslagen: 1 met dezelfde naam, 1 onleesbaar."));
        QVERIFY(chooser.height() > line->mapTo(&chooser, QPoint(0, line->height())).y());
    }

    void theChoiceIsKeptBetweenRuns()
    {
        PhotoFolder folder;
        folder.fill(sevenChildren);
        {
            PlaySettingsStore kept(AppPaths::usersSettingsFile());
            ChooserWindow chooser(kept, nullptr, folder.path);
            QVERIFY(!chooser.photosChosen());
            chooser.findChild<QCheckBox *>(QStringLiteral("chkEigenFotos"))->click();
            QVERIFY(chooser.photosChosen());
        }
        {
            PlaySettingsStore kept(AppPaths::usersSettingsFile());
            ChooserWindow chooser(kept, nullptr, folder.path);
            QVERIFY(chooser.photosChosen());
        }
        // Fewer photos next time: not offered, yet the wish is kept for when they are back.
        QVERIFY(QFile::remove(QDir(folder.path).filePath(QStringLiteral("Bo.png"))));
        QVERIFY(QFile::remove(QDir(folder.path).filePath(QStringLiteral("Cas.png"))));
        {
            PlaySettingsStore kept(AppPaths::usersSettingsFile());
            ChooserWindow chooser(kept, nullptr, folder.path);
            QVERIFY(!chooser.photosChosen());
            QVERIFY(!chooser.findChild<QCheckBox *>(QStringLiteral("chkEigenFotos"))->isEnabled());
        }
        QCOMPARE(settings().value(QStringLiteral("eigenFotos")).toString(), QStringLiteral("true"));

        folder.fill({"Bo"});
        for (const char *damaged : {"misschien", "", "1x"}) {
            settings().setValue(QStringLiteral("eigenFotos"), QString::fromLatin1(damaged));
            PlaySettingsStore kept(AppPaths::usersSettingsFile());
            ChooserWindow chooser(kept, nullptr, folder.path);
            QVERIFY2(!chooser.photosChosen(), damaged);
        }
    }

    void tabReachesSluitenFirstThenThePhotoChoice()
    {
        PhotoFolder folder;
        folder.fill(sevenChildren);
        PlaySettingsStore kept(AppPaths::usersSettingsFile());
        ChooserWindow chooser(kept, nullptr, folder.path);
        chooser.show();
        chooser.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&chooser));
        chooser.findChild<QRadioButton *>(QStringLiteral("opt1"))->setFocus();
        for (const char *next : {"cmdEinde", "chkEigenFotos", "cmdFotoMap"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), QLatin1String(next));
        }
    }

    void sluitenOpensABoardOfTheChosenPhotos_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::newRow("eigen foto's") << true;
        QTest::newRow("the drawn faces") << false;
    }

    void sluitenOpensABoardOfTheChosenPhotos()
    {
        QFETCH(bool, ticked);
        PhotoFolder folder;
        folder.fill(sevenChildren);
        QTemporaryDir program;
        ScriptedDialogs dialogs;
        SilentEffectPlayer effects;
        SilentSpeech speech;
        RecordingPlayer player;
        Music music(player, [](const QString &file) { return QStringLiteral("/Geluid/") + file; });
        AppFlow flow({AppPaths(programFolder(program)), dialogs, effects, music, speech, folder.path});
        flow.start();
        dialogs.names = {QStringLiteral("Anna")};
        fire(flow.splash()->findChild<QTimer *>(QStringLiteral("Timer1")));

        ChooserWindow *chooser = flow.chooser();
        if (ticked)
            chooser->findChild<QCheckBox *>(QStringLiteral("chkEigenFotos"))->click();
        chooser->findChild<QRadioButton *>(QStringLiteral("opt2"))->click();
        chooser->findChild<QAbstractButton *>(QStringLiteral("cmdEinde"))->click();

        BoardModel &model = flow.board()->model();
        QCOMPARE(model.config().faceCount, 6);
        QCOMPARE(model.faces().arePhotos(), ticked);
        QCOMPARE(model.faces().faceCount(), ticked ? 7 : 14);
        model.start();
        for (int i = 0; i < 6; ++i)
            QCOMPARE(sevenChildren.contains(model.place(i).name), ticked);
        flow.board()->closeBoard();
    }
};

QTEST_MAIN(TestPhotoChooser)
#include "test_photo_chooser.moc"
