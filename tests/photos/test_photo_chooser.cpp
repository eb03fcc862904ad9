/*
 * Drives the photo chooser window against a real temporary folder of generated PNG files, and
 * checks what it reports, what it offers and what it keeps. Each test builds a PhotoFolder, a
 * PlaySettingsStore and a ChooserWindow, swaps in a folder opener lambda so no file manager is
 * started, and reads widgets back by object name. Settings live in Qt's test-mode location and are
 * cleared before every test, so a choice ticked in one test cannot show up in the next. The last
 * two tests go through AppFlow from splash to board, and the very last redirects HOME and
 * XDG_CONFIG_DIRS to bring in a system configuration.
 */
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
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A parent's photo folder inside a pictures folder of its own.
struct PhotoFolder
{
    // dir is declared before path, so it is constructed first and dir.path() is already valid
    // here; the photo folder itself is not created until fill or the chooser's folder button makes
    // it.
    PhotoFolder() : path(QDir(dir.path()).filePath(QStringLiteral("Afbeeldingen/Smoeltjes"))) {}

    // Writes one 40 by 50 PNG of a single colour per name, adding the .png suffix; calling it
    // again adds to the folder, and a name already present is written over.
    void fill(const QStringList &names)
    {
        // mkpath also makes the missing Afbeeldingen level, and succeeds when the folder already
        // exists.
        QDir().mkpath(path);
        for (const QString &name : names) {
            QImage photo(40, 50, QImage::Format_RGB32);
            photo.fill(Qt::darkCyan);
            photo.save(QDir(path).filePath(name + QStringLiteral(".png")));
        }
    }

    // Removed with its contents when the PhotoFolder goes out of scope, so each test starts from
    // an empty folder.
    QTemporaryDir dir;
    // Public so a test can point it at another folder before calling fill.
    QString path;
};

// A fresh QSettings on the same organisation and application names on each call; with test mode on
// it resolves to a file under a .qttest location.
QSettings settings()
{
    return QSettings(QStringLiteral("smoeltjes"), QStringLiteral("smoeltjes"));
}

// Builds a program folder in the temporary directory: the shipped Beeld folder is linked in rather
// than copied, and an empty Data folder is made for the program's own settings file.
QString programFolder(const QTemporaryDir &dir)
{
    const QString shipped = QStringLiteral(SMOELTJES_RUNTIME_DIR);
    QFile::link(shipped + QStringLiteral("/Beeld"), dir.filePath(QStringLiteral("Beeld")));
    QDir(dir.path()).mkdir(QStringLiteral("Data"));
    return dir.path();
}

// Seven names, one more than the six the chooser asks for, so the photo choice is offered with one
// name to spare.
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
        // Stops the run early if the settings path did not move into test mode, before any test
        // could clear or write the user's real settings.
        QVERIFY(settings().fileName().contains(QStringLiteral(".qttest")));
    }

    // Runs before each test: a choice ticked, or a damaged value written, by one test is wiped
    // before the next reads it.
    void init() { settings().clear(); }

    void theChooserSaysWhatItFoundAndOffersPhotosOnlyWhenEnough()
    {
        PhotoFolder folder;
        PlaySettingsStore kept(AppPaths::usersSettingsFile());
        ChooserWindow chooser(kept, nullptr, folder.path);
        QList<QUrl> opened;
        // The opener records the URL and returns true, standing for a file manager that opened it.
        chooser.setFolderOpener([&](const QUrl &url) {
            opened << url;
            return true;
        });
        auto *box = chooser.findChild<QCheckBox *>(QStringLiteral("chkEigenFotos"));
        auto *line = chooser.findChild<QLabel *>(QStringLiteral("lblFotos"));
        QCOMPARE(box->text(), QStringLiteral("eigen foto's"));
        // Plain text keeps markup in a file or folder name from being rendered.
        QCOMPARE(line->textFormat(), Qt::PlainText);
        // The folder does not exist yet, so the tick stays disabled and the line asks for at least
        // six photos.
        QVERIFY(!box->isEnabled());
        QCOMPARE(line->text(), QStringLiteral("Zet minstens 6 foto's in Afbeeldingen/Smoeltjes."));

        // The folder button makes the folder and shows it.
        chooser.findChild<QAbstractButton *>(QStringLiteral("cmdFotoMap"))->click();
        QVERIFY(QFileInfo(folder.path).isDir());
        QCOMPARE(opened, QList<QUrl>({QUrl::fromLocalFile(folder.path)}));

        // Three photos are still below six, so the line gives the count and repeats the request.
        folder.fill({"Bo", "Cas", "Dirk"});
        chooser.refreshPhotos();
        QVERIFY(!box->isEnabled());
        QCOMPARE(line->text(), QStringLiteral("3 foto's gevonden. Zet er minstens 6 in Afbeeldingen/Smoeltjes."));

        // Cas (2) repeats Cas and Hanna.jpg holds text instead of a picture: Bo, Cas, Dirk, Eva,
        // Fien and Gijs make six photos, and the other two are counted as passed over.
        folder.fill({"Eva", "Fien", "Gijs", "Cas (2)"});
        QFile broken(QDir(folder.path).filePath(QStringLiteral("Hanna.jpg")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("geen foto");
        broken.close();
        chooser.refreshPhotos();
        QVERIFY(box->isEnabled());
        // Enabling the tick does not set it; the player still has to choose.
        QVERIFY(!box->isChecked());
        QCOMPARE(line->text(), QStringLiteral("6 foto's gevonden. 2 bestanden overgeslagen."));
        // The window must be tall enough to show the count line down to its lower edge.
        QVERIFY(chooser.height() > line->mapTo(&chooser, QPoint(0, line->height())).y());
    }

    // The count line offers the list of what was passed over, each file with its name and why;
    // files that are no pictures are no faults.
    void thePassedOverFilesAreListedWithTheirReasons()
    {
        PhotoFolder folder;
        folder.fill(sevenChildren);
        folder.fill({"Cas (2)"});
        const QDir dir(folder.path);
        // Leeg.jpg, IMG_0001.tiff and boodschappen.txt stay empty and only <b>Vet.jpg gets text;
        // the expected list reports the empty tiff for its kind, not as empty, while
        // boodschappen.txt and the Vakantie folder are not counted at all.
        for (const char *name : {"Leeg.jpg", "IMG_0001.tiff", "boodschappen.txt", "<b>Vet.jpg"}) {
            QFile file(dir.filePath(QString::fromUtf8(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (QByteArray(name).startsWith('<'))
                file.write("geen foto");
        }
        QVERIFY(dir.mkdir(QStringLiteral("Vakantie")));
        PlaySettingsStore kept(AppPaths::usersSettingsFile());
        ChooserWindow chooser(kept, nullptr, folder.path);
        // Shown, so that isVisible reflects whether the list button is really displayed.
        chooser.show();
        auto *list = chooser.findChild<QAbstractButton *>(QStringLiteral("cmdOvergeslagen"));
        QVERIFY(list->isVisible());
        // Seven photos; Cas (2), Leeg, IMG_0001 and <b>Vet make four passed over.
        QCOMPARE(chooser.findChild<QLabel *>(QStringLiteral("lblFotos"))->text(),
                 QStringLiteral("7 foto's gevonden. 4 bestanden overgeslagen."));
        list->click();
        auto *box = chooser.findChild<QWidget *>(QStringLiteral("frmOvergeslagen"));
        QVERIFY(box && box->isVisible());
        QStringList lines;
        auto *items = box->findChild<QListWidget *>();
        for (int i = 0; i < items->count(); ++i)
            lines << items->item(i)->text();
        // The lines follow file name order, in which < sorts before letters, and each gives the
        // file and its reason.
        QCOMPARE(lines, QStringList({"<b>Vet.jpg: dit soort bestand kan Smoeltjes niet lezen",
                                     "Cas (2).png: dezelfde naam als Cas.png",
                                     "IMG_0001.tiff: dit soort bestand kan Smoeltjes niet lezen",
                                     "Leeg.jpg: leeg bestand"}));
        // The label in the box is plain text too, so <b>Vet.jpg shows with its angle brackets.
        QCOMPARE(box->findChild<QLabel *>()->textFormat(), Qt::PlainText);
        box->findChild<QAbstractButton *>(QStringLiteral("cmdSluiten"))->click();
        // findChild still returns a widget whose deletion has only been posted, so deferred
        // deletions are delivered before checking that the box is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!chooser.findChild<QWidget *>(QStringLiteral("frmOvergeslagen")));

        // Too few photos and files passed over: the longest line, whole above the button.
        for (const char *name : {"Bo", "Cas", "Dirk", "Eva", "Fien"})
            QVERIFY(QFile::remove(dir.filePath(QLatin1String(name) + QStringLiteral(".png"))));
        // Left are Cas (2), Gijs and Hanna as photos, since Cas (2) no longer repeats a name, and
        // Leeg, IMG_0001 and <b>Vet as passed over: 3 and 3.
        chooser.refreshPhotos();
        auto *line = chooser.findChild<QLabel *>(QStringLiteral("lblFotos"));
        QCOMPARE(line->text(), QStringLiteral("3 foto's gevonden. Zet er minstens 6 in Afbeeldingen/Smoeltjes. "
                                              "3 bestanden overgeslagen."));
        // The wrapped height of the line at its width must fit the gap down to the list button, so
        // the longest text is neither clipped nor covered.
        QVERIFY(line->heightForWidth(line->width()) <= list->y() - line->y());

        // Nothing passed over: nothing to list.
        for (const char *name : {"Leeg.jpg", "IMG_0001.tiff", "<b>Vet.jpg", "Cas (2).png"})
            QVERIFY(QFile::remove(dir.filePath(QString::fromUtf8(name))));
        chooser.refreshPhotos();
        // With nothing passed over, the list button is hidden, not merely disabled.
        QVERIFY(!list->isVisible());
    }

    // No file manager to show the folder: its full path, in a box, with a button that copies it.
    void withoutAFileManagerTheFolderIsShownToCopy()
    {
        PhotoFolder folder;
        PlaySettingsStore kept(AppPaths::usersSettingsFile());
        ChooserWindow chooser(kept, nullptr, folder.path);
        // An opener returning false stands for no file manager being available.
        chooser.setFolderOpener([](const QUrl &) { return false; });
        chooser.show();
        chooser.findChild<QAbstractButton *>(QStringLiteral("cmdFotoMap"))->click();
        QVERIFY(QFileInfo(folder.path).isDir());
        auto *box = chooser.findChild<QWidget *>(QStringLiteral("frmFotoMap"));
        QVERIFY(box && box->isVisible());
        auto *path = box->findChild<QLineEdit *>(QStringLiteral("txtMap"));
        QCOMPARE(path->text(), folder.path);
        QVERIFY(path->isReadOnly());
        // Cleared first, so the text found afterwards can only come from the copy button.
        QApplication::clipboard()->clear();
        box->findChild<QAbstractButton *>(QStringLiteral("cmdKopieren"))->click();
        QCOMPARE(QApplication::clipboard()->text(), folder.path);

        // With a file manager there is no box.
        delete box;
        chooser.setFolderOpener([](const QUrl &) { return true; });
        chooser.findChild<QAbstractButton *>(QStringLiteral("cmdFotoMap"))->click();
        QVERIFY(!chooser.findChild<QWidget *>(QStringLiteral("frmFotoMap")));
    }

    // A settings file that cannot be written: the tick holds for the run however often the
    // folder is looked at again, and one line says it will not be kept.
    void aChoiceThatCannotBeKeptHoldsForTheRunAndSaysSo()
    {
        PhotoFolder folder;
        folder.fill(sevenChildren);
        QTemporaryDir config;
        const QString settingsFile = config.filePath(QStringLiteral("smoeltjes.conf"));
        // A folder at the file's path makes writing the settings fail.
        QVERIFY(QDir().mkpath(settingsFile));  // a folder where the file should be
        PlaySettingsStore kept(settingsFile);
        ChooserWindow chooser(kept, nullptr, folder.path);
        chooser.setFolderOpener([](const QUrl &) { return true; });
        chooser.show();
        auto *notKept = chooser.findChild<QLabel *>(QStringLiteral("lblNietBewaard"));
        // Hidden while nothing has failed to save.
        QVERIFY(!notKept->isVisible());
        chooser.findChild<QCheckBox *>(QStringLiteral("chkEigenFotos"))->click();
        QVERIFY(chooser.photosChosen());
        QVERIFY(notKept->isVisible());
        QCOMPARE(notKept->textFormat(), Qt::PlainText);
        QCOMPARE(notKept->text(), QStringLiteral("Deze keuze wordt niet bewaard voor de volgende keer."));
        // Neither a refresh nor the folder button may put back the stored, unchanged value in
        // place of the tick.
        chooser.refreshPhotos();
        chooser.findChild<QAbstractButton *>(QStringLiteral("cmdFotoMap"))->click();
        QVERIFY(chooser.photosChosen());
        // The label is tall enough for its wrapped text and ends above cmdEinde.
        QVERIFY(notKept->heightForWidth(notKept->width()) <= notKept->height());
        QVERIFY(notKept->geometry().bottom() < chooser.findChild<QWidget *>(QStringLiteral("cmdEinde"))->y());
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
        // Leaving the tick off for lack of photos did not write false over the stored wish.
        QCOMPARE(settings().value(QStringLiteral("eigenFotos")).toString(), QStringLiteral("true"));

        folder.fill({"Bo"});
        // With Bo back there are six photos again, and each of these damaged stored values must
        // still leave the photos unchosen.
        for (const char *damaged : {"misschien", "", "1x"}) {
            settings().setValue(QStringLiteral("eigenFotos"), QString::fromLatin1(damaged));
            PlaySettingsStore kept(AppPaths::usersSettingsFile());
            ChooserWindow chooser(kept, nullptr, folder.path);
            // The damaged value is the failure message, so a failing row names itself.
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
        // Key clicks only move focus within an active window, so the test waits until the chooser
        // has become active.
        QVERIFY(QTest::qWaitForWindowActive(&chooser));
        // From opt1, three Tab presses must reach cmdEinde, then the tick, then the folder button.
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
        // The player only records and the path function only adds a /Geluid/ prefix, so nothing is
        // played.
        Music music(player, [](const QString &file) { return QStringLiteral("/Geluid/") + file; });
        // folder.path becomes the chooser's photo folder, and programFolder supplies the linked
        // Beeld folder and an empty Data folder.
        AppFlow flow({AppPaths(programFolder(program)), dialogs, effects, music, speech, folder.path});
        flow.start();
        dialogs.names = {QStringLiteral("Anna")};
        fire(flow.splash()->findChild<QTimer *>(QStringLiteral("Timer1")));

        ChooserWindow *chooser = flow.chooser();
        if (ticked)
            chooser->findChild<QCheckBox *>(QStringLiteral("chkEigenFotos"))->click();
        // With opt2 the board's config asks for six faces.
        chooser->findChild<QRadioButton *>(QStringLiteral("opt2"))->click();
        chooser->findChild<QAbstractButton *>(QStringLiteral("cmdEinde"))->click();

        BoardModel &model = flow.board()->model();
        QCOMPARE(model.config().faceCount, 6);
        QCOMPARE(model.faces().arePhotos(), ticked);
        // With photos the face set holds the seven pictures; without them it holds 14 drawn faces.
        QCOMPARE(model.faces().faceCount(), ticked ? 7 : 14);
        model.start();
        // After start, the first six places carry the children's names exactly when photos were
        // chosen.
        for (int i = 0; i < 6; ++i)
            QCOMPARE(sevenChildren.contains(model.place(i).name), ticked);
        flow.board()->closeBoard();
    }

    // A school's file names the class's folder for every pupil and fixes the photo choice: the
    // chooser looks there, its folder button opens it, and the choice is ticked, greyed and says why.
    void theSchoolsFolderAndLockedChoiceReachTheChooser_data()
    {
        QTest::addColumn<QByteArray>("fotomap");
        // Both home forms must expand to the redirected home folder, so both rows lead to the same
        // class folder.
        QTest::newRow("~") << QByteArray("~/Klas 1");
        QTest::newRow("$HOME") << QByteArray("$HOME/Klas 1");
    }

    void theSchoolsFolderAndLockedChoiceReachTheChooser()
    {
        QFETCH(QByteArray, fotomap);
        QTemporaryDir home;
        // HOME points at an empty temporary folder so ~ and $HOME in the school's file lead there;
        // the saved value is put back once the flow is built.
        const QByteArray savedHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        const QString classFolder = home.filePath(QStringLiteral("Klas 1"));
        PhotoFolder pupils;
        pupils.path = classFolder;
        pupils.fill(sevenChildren);

        QTemporaryDir system;
        QFile conf(system.filePath(QStringLiteral("smoeltjes/smoeltjes.conf")));
        QVERIFY(QDir().mkpath(QFileInfo(conf).path()));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        // The system file gives the class folder, turns photos on and locks that choice.
        conf.write("[General]\nfotomap=" + fotomap + "\neigenFotos=true\nvergrendeld=eigenFotos\n");
        conf.close();
        const QByteArray savedDirs = qgetenv("XDG_CONFIG_DIRS");
        // XDG_CONFIG_DIRS points at the temporary system folder, where the school's file waits
        // under smoeltjes/.
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(system.path()));

        QTemporaryDir program;
        QFile own(QDir(programFolder(program)).filePath(QStringLiteral("Data/smoeltjes.conf")));
        QVERIFY(own.open(QIODevice::WriteOnly));
        // The program's own file says false; the locked system value must win over it.
        own.write("[General]\neigenFotos=false\n");
        own.close();
        ScriptedDialogs dialogs;
        SilentEffectPlayer effects;
        SilentSpeech speech;
        RecordingPlayer player;
        Music music(player, [](const QString &file) { return QStringLiteral("/Geluid/") + file; });
        AppFlow flow({AppPaths(program.path()), dialogs, effects, music, speech});
        // Both variables are restored before start, so the folder and the lock that the chooser
        // shows must already have been read while the flow was built.
        qputenv("HOME", savedHome);
        qputenv("XDG_CONFIG_DIRS", savedDirs);
        flow.start();
        dialogs.names = {QStringLiteral("Anna")};
        fire(flow.splash()->findChild<QTimer *>(QStringLiteral("Timer1")));

        ChooserWindow *chooser = flow.chooser();
        QList<QUrl> opened;
        chooser->setFolderOpener([&](const QUrl &url) {
            opened << url;
            return true;
        });
        // All seven pupils' photos are found in the class folder.
        QCOMPARE(chooser->photoSet().count(), 7);
        auto *box = chooser->findChild<QCheckBox *>(QStringLiteral("chkEigenFotos"));
        QVERIFY(box->isChecked());
        QVERIFY(!box->isEnabled());
        QCOMPARE(box->toolTip(), QStringLiteral("ingesteld door de beheerder"));
        chooser->findChild<QAbstractButton *>(QStringLiteral("cmdFotoMap"))->click();
        // The folder button opens the class folder, not Afbeeldingen/Smoeltjes.
        QCOMPARE(opened, QList<QUrl>({QUrl::fromLocalFile(classFolder)}));
        QVERIFY(!box->isEnabled());  // and still after the folder was looked at again
        chooser->findChild<QAbstractButton *>(QStringLiteral("cmdEinde"))->click();
        QVERIFY(flow.board()->model().faces().arePhotos());
        flow.board()->closeBoard();
    }
};

QTEST_MAIN(TestPhotoChooser)
#include "test_photo_chooser.moc"
