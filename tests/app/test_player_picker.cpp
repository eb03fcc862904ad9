/*
 * Tests the stored player list, the PlayerPicker name box, the FaceChoiceBox and how AppFlow uses
 * them at startup. PlayerList is checked to keep the most recent players first, up to mostKept,
 * and to drop entries that make no sense. The modal boxes are driven from inside their own loops:
 * whenOpen queues the input before run() blocks, and that input fires once the loop spins. The two
 * flow tests build a temporary runtime folder that links to the shipped pictures. They wire
 * AppFlow to recording and scripted fakes and check which box asks for the name and what gets
 * saved.
 */
#include "app/AppFlow.h"
#include "app/FaceChoiceBox.h"
#include "app/PlayerPicker.h"
#include "learning/PlayerList.h"
#include "sound/EffectPlayer.h"
#include "sound/Music.h"
#include "ui/PictureTile.h"

#include "support/HostWindow.h"
#include "support/ManualClock.h"
#include "support/RecordingMusicPlayer.h"
#include "support/RecordingSpeech.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using Player = PlayerList::Player;

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // QVERIFY in a void helper returns only from the helper, so the calling test keeps running
    // after a failed open.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString drawnFace(int face)
{
    // The runtime folder is a compile-time string macro joined to the literal, and %1 takes the
    // face number.
    return QStringLiteral(SMOELTJES_RUNTIME_DIR "/Beeld/SM%1.gif").arg(face);
}

QString photo(const QString &folder, const QString &name)
{
    // Creates the folder if needed and writes a 60x80 PNG filled with one known colour, so a test
    // can recognise the photo by a single pixel.
    QDir().mkpath(folder);
    QImage image(60, 80, QImage::Format_RGB32);
    image.fill(QColor(200, 120, 90));
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    image.save(path);
    return path;
}

QImage plainDecode(const QString &path, QSize size)
{
    // Decodes synchronously and scales to the exact size without keeping the aspect ratio.
    return QImage(path).scaled(size);
}

// Acts on the box once its own loop runs.
void whenOpen(std::function<void()> act)
{
    // A zero-delay single shot runs only when an event loop next spins, which is inside the box's
    // run(), so act finds the box already open.
    QTimer::singleShot(0, qApp, std::move(act));
}

QWidget *focused()
{
    return QApplication::focusWidget();
}

QList<PlayerPicker::Entry> threePlayers(const QString &photoPath)
{
    // Three kinds of button: a photo plus a face, a face only, and neither. The third name
    // contains markup and an ampersand.
    return {{QStringLiteral("Lotte"), photoPath, drawnFace(3)},
            {QStringLiteral("Thijs"), QString(), drawnFace(2)},
            {QStringLiteral("<b>Mi&lan</b>"), QString(), QString()}};
}

} // namespace

class TestPlayerPicker : public QObject
{
    Q_OBJECT

private slots:
    void theListKeepsTheMostRecentTwelveWithTheirFaces()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("spelers.ini"));
        {
            // The inner scope destroys this list before a fresh PlayerList reads the file, so the
            // checks see only what was persisted.
            PlayerList list(path);
            for (int i = 0; i < 14; ++i)
                list.remember(QStringLiteral("Kind%1").arg(i), i % 14);
            list.remember(QStringLiteral("Kind5"), -1);  // played again: first, face kept
            list.remember(QString(), 1);                 // the default player is nobody's button
            // This name is longer than the 15-character name field and is expected to be dropped,
            // since it is not among the kept players.
            list.remember(QStringLiteral("Een heel lange naam"), 1);
        }
        const QList<Player> players = PlayerList(path).players();
        QCOMPARE(players.size(), PlayerList::mostKept);
        // With twelve kept, the order is Kind5, then Kind13 down to Kind6, then Kind4, Kind3 and
        // Kind2, so Kind0 and Kind1 drop out.
        QCOMPARE(players.first(), (Player{QStringLiteral("Kind5"), 5}));
        QCOMPARE(players.at(1), (Player{QStringLiteral("Kind13"), 13}));
        QCOMPARE(players.last(), (Player{QStringLiteral("Kind2"), 2}));
    }

    void aDamagedListGivesNoneOrOnlyWhatMakesSense_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("faces");
        // The missing row writes no file at all, because writeFile is skipped for empty bytes.
        QTest::newRow("missing") << QByteArray() << QStringList() << QList<int>();
        QTest::newRow("garbage") << QByteArray("\x00\xff[[[\x01", 7) << QStringList() << QList<int>();
        // One valid entry followed by 20000 spaces still yields nobody, so the whole file is
        // rejected because of its size.
        QTest::newRow("oversized") << (QByteArray("[spelers]\n1\\naam=Lotte\nsize=1\n") + QByteArray(20000, ' '))
                                   << QStringList() << QList<int>();
        // Entry 1 keeps Lotte but loses face 99, giving -1. The later duplicate Lotte, the empty
        // name and the sixteen-character name are dropped. Sem's non-numeric face becomes -1, and
        // Noor keeps face 13.
        QTest::newRow("bad entries") << QByteArray("[spelers]\n1\\naam=Lotte\n1\\gezicht=99\n2\\naam=Lotte\n"
                                                   "3\\naam=\n4\\naam=Zestien tekens!!\n5\\naam=Sem\n5\\gezicht=x\n"
                                                   "6\\naam=Noor\n6\\gezicht=13\nsize=6\n")
                                     << QStringList{QStringLiteral("Lotte"), QStringLiteral("Sem"), QStringLiteral("Noor")}
                                     << QList<int>{-1, -1, 13};
    }

    void aDamagedListGivesNoneOrOnlyWhatMakesSense()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("spelers.ini"));
        if (!bytes.isEmpty())
            writeFile(path, bytes);
        QStringList names;
        QList<int> faces;
        for (const Player &player : PlayerList(path).players()) {
            names.append(player.name);
            faces.append(player.face);
        }
        QTEST(names, "names");
        QTEST(faces, "faces");
    }

    void eachButtonShowsTheOwnPhotoElseTheChosenFaceElseTheLetter()
    {
        QTemporaryDir dir;
        HostWindow host;
        PlayerPicker picker(&host.window, QStringLiteral("JE NAAM IS ..."), AppFlow::namePrompt(),
                            threePlayers(photo(dir.path(), QStringLiteral("Lotte"))), plainDecode);
        const QList<PictureTile *> &tiles = picker.playerButtons();
        QCOMPARE(tiles.size(), 3);
        // The queue exists because a decoder was passed. The picture reaches the tile later
        // through events, hence the waiting followed by QTRY_VERIFY.
        QVERIFY(picker.photoQueue());
        picker.photoQueue()->waitUntilIdle();
        QTRY_VERIFY(tiles[0]->hasPicture());
        // A pixel inside the tile must show the photo's fill colour, which proves the own photo
        // won over the drawn face.
        QCOMPARE(tiles[0]->grab().toImage().pixelColor(tiles[0]->width() / 2, tiles[0]->width() / 2),
                 QColor(200, 120, 90));
        QVERIFY(tiles[1]->hasPicture());
        QVERIFY(!tiles[2]->hasPicture());
        // A name is shown as it is, never as markup or a shortcut.
        QCOMPARE(tiles[2]->caption(), QStringLiteral("<b>Mi&lan</b>"));
        // An empty button text means the name is drawn only as a caption, so its ampersand makes
        // no keyboard shortcut.
        QVERIFY(tiles[2]->text().isEmpty());
        QCOMPARE(picker.field()->maxLength(), 15);
    }

    void aPlayerIsPickedByKeyboardOrMouse_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("clicked");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("typed");
        // Focus starts on the first button, the most recent player.
        QTest::newRow("Enter on the most recent") << QList<int>{Qt::Key_Return} << -1 << "Lotte" << false;
        QTest::newRow("arrow right, Enter") << QList<int>{Qt::Key_Right, Qt::Key_Enter} << -1 << "Thijs" << false;
        // Two Tabs from the first button reach the third.
        QTest::newRow("Tab, Tab, Enter") << QList<int>{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return} << -1 << "<b>Mi&lan</b>"
                                         << false;
        // End goes to the last button and Left steps back to the second.
        QTest::newRow("End, Left, Space") << QList<int>{Qt::Key_End, Qt::Key_Left, Qt::Key_Space} << -1 << "Thijs" << false;
        QTest::newRow("a click") << QList<int>{} << 2 << "<b>Mi&lan</b>" << false;
        // Letters typed while a button has focus go into the name field, and the choice is marked
        // typed.
        QTest::newRow("typed on a button") << QList<int>{Qt::Key_F, Qt::Key_L, Qt::Key_O, Qt::Key_Return} << -1 << "flo" << true;
        // Escape ends the box with an empty name.
        QTest::newRow("Escape") << QList<int>{Qt::Key_Escape} << -1 << "" << false;
    }

    void aPlayerIsPickedByKeyboardOrMouse()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, clicked);
        HostWindow host;
        // No decoder is passed here, so no photo is decoded in this test.
        PlayerPicker picker(&host.window, QStringLiteral("JE NAAM IS ..."), AppFlow::namePrompt(), threePlayers({}));
        whenOpen([&] {
            // waiting() returns the picker while its loop runs, which proves the queued act fired
            // inside run().
            QCOMPARE(PlayerPicker::waiting(), &picker);
            QCOMPARE(focused(), picker.playerButtons().first());
            for (int key : keys)
                QTest::keyClick(focused(), Qt::Key(key));
            if (clicked >= 0)
                QTest::mouseClick(picker.playerButtons()[clicked], Qt::LeftButton);
        });
        // run() blocks in the box's own loop until a choice is made, and the box is hidden
        // afterwards.
        const PlayerPicker::Choice choice = picker.run();
        QTEST(choice.name, "name");
        QTEST(choice.typed, "typed");
        QVERIFY(!picker.isVisible());
    }

    void theFaceChoiceTakesAFaceOrIsSkipped_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<int>("face");
        QTest::newRow("Enter on the first") << QList<int>{Qt::Key_Return} << "" << 0;
        // The expected 8 follows from rows of seven faces: Down moves from face 0 to face 7, and
        // Right moves to face 8.
        QTest::newRow("down a row, right") << QList<int>{Qt::Key_Down, Qt::Key_Right, Qt::Key_Return} << "" << 8;
        QTest::newRow("a click") << QList<int>{} << "cmdGezicht12" << 12;
        QTest::newRow("Overslaan") << QList<int>{} << "cmdOverslaan" << -1;
        // Skipping by button or by Escape both give -1, meaning no face.
        QTest::newRow("Escape") << QList<int>{Qt::Key_Escape} << "" << -1;
    }

    void theFaceChoiceTakesAFaceOrIsSkipped()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, clicked);
        HostWindow host;
        QStringList faces;
        for (int i = 0; i < 14; ++i)
            faces.append(drawnFace(i));
        // Fourteen face pictures give fourteen buttons, with object names cmdGezicht followed by
        // the index.
        FaceChoiceBox box(&host.window, QStringLiteral("Floor"), faces);
        QCOMPARE(box.faceButtons().size(), 14);
        whenOpen([&] {
            for (int key : keys)
                QTest::keyClick(focused(), Qt::Key(key));
            if (!clicked.isEmpty())
                QTest::mouseClick(box.findChild<QAbstractButton *>(clicked), Qt::LeftButton);
        });
        QTEST(box.run(), "face");
    }

    // The start of the game: the earlier players as buttons, a new one typed and given a face.
    void theGameAsksThroughTheButtonsOnceThereArePlayers()
    {
        QTemporaryDir dir;
        const QString shipped = QStringLiteral(SMOELTJES_RUNTIME_DIR);
        // Linking the shipped pictures lets the flow find them while everything it writes stays in
        // the temporary folder.
        QFile::link(shipped + QStringLiteral("/Beeld"), dir.filePath(QStringLiteral("Beeld")));
        QDir(dir.path()).mkdir(QStringLiteral("Data"));
        const AppPaths paths(dir.path());
        const QString photos = dir.filePath(QStringLiteral("Fotos"));
        photo(photos, QStringLiteral("Lotte"));
        PlayerList(paths.playersFile()).remember(QStringLiteral("Thijs"), 2);
        // Remembered after Thijs, lotte becomes the most recent player and shows first. No face is
        // given, so the photo decides.
        PlayerList(paths.playersFile()).remember(QStringLiteral("lotte"), -1);

        ScriptedDialogs dialogs;
        dialogs.inGame = true;
        SilentEffectPlayer effects;
        QStringList log;
        RecordingSpeech speech{log};
        ManualClock clock;
        RecordingPlayer player;
        // The resolver returns each music file name unchanged, so the recording player sees the
        // plain names.
        Music music(player, [](const QString &file) { return file; });
        AppFlow flow({paths, dialogs, effects, music, speech, photos, clock});
        flow.start();

        QStringList shownNames;
        bool photoShown = false;
        // The whole picker interaction is queued to run once the startup sequence opens the
        // picker.
        whenOpen([&] {
            PlayerPicker *picker = PlayerPicker::waiting();
            QVERIFY(picker);
            for (PictureTile *tile : picker->playerButtons())
                shownNames.append(tile->caption());
            // After decoding finishes, processEvents delivers the result so the first tile can
            // report its picture.
            picker->photoQueue()->waitUntilIdle();
            QCoreApplication::processEvents();
            photoShown = picker->playerButtons()[0]->hasPicture();
            QTest::mouseClick(picker->field(), Qt::LeftButton);
            QTest::keyClicks(picker->field(), QStringLiteral("Floor"));
            // This nested act is queued before Return is pressed. It fires only after Return opens
            // the face box and its loop spins, and then clicks face 6.
            whenOpen([] {
                FaceChoiceBox *box = FaceChoiceBox::waiting();
                QVERIFY(box);
                QTest::mouseClick(box->faceButtons()[6], Qt::LeftButton);
            });
            QTest::keyClick(picker->field(), Qt::Key_Return);
        });
        // This blocks through the picker and then the face box, both answered by the queued acts
        // above.
        flow.runStartupSequence();

        QCOMPARE(shownNames, (QStringList{QStringLiteral("lotte"), QStringLiteral("Thijs")}));
        QVERIFY(photoShown);  // the photo folder's "Lotte" is lotte's own photo
        QCOMPARE(flow.session().spelerNaam, QStringLiteral("Floor"));
        // The new player is stored first, together with the face clicked in the face box.
        QCOMPARE(flow.players().players().first(), (Player{QStringLiteral("Floor"), 6}));
        QVERIFY(dialogs.shown.isEmpty());  // the designed name box was not needed
    }

    void withNoEarlierPlayersTheDesignedBoxAsksAndTheFaceMayBeSkipped()
    {
        QTemporaryDir dir;
        QFile::link(QStringLiteral(SMOELTJES_RUNTIME_DIR "/Beeld"), dir.filePath(QStringLiteral("Beeld")));
        QDir(dir.path()).mkdir(QStringLiteral("Data"));
        const AppPaths paths(dir.path());
        ScriptedDialogs dialogs;
        dialogs.inGame = true;
        dialogs.names = {QStringLiteral("Sem")};
        SilentEffectPlayer effects;
        QStringList log;
        RecordingSpeech speech{log};
        ManualClock clock;
        RecordingPlayer player;
        Music music(player, [](const QString &file) { return file; });
        AppFlow flow({paths, dialogs, effects, music, speech, dir.filePath(QStringLiteral("Fotos")), clock});
        flow.start();
        // Escape on the skip button leaves the face box without a face, so the stored face is -1.
        whenOpen([] { QTest::keyClick(FaceChoiceBox::waiting()->skipButton(), Qt::Key_Escape); });
        flow.runStartupSequence();
        // The scripted dialogs answer the name prompt once with the queued name, because no
        // earlier players means no picker.
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown.first().title, QStringLiteral("JE NAAM IS ..."));
        QCOMPARE(PlayerList(paths.playersFile()).players(), (QList<Player>{{QStringLiteral("Sem"), -1}}));
    }
};

int main(int argc, char **argv)
{
    // A QApplication is created by hand because the boxes and tiles are widgets.
    QApplication app(argc, argv);
    TestPlayerPicker test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_player_picker.moc"
