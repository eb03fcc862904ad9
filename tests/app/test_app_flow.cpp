/*
 * Drives the program end to end through AppFlow, from the splash to boards and the windows over
 * them. Each test builds a FlowFixture whose AppFlow runs with ScriptedDialogs answering its
 * questions, RecordingPlayer and RecordingSpeech logging what is played and said, and a
 * ManualClock the test advances itself. Tests press buttons, click points, and fire timers by
 * hand. They then check which windows are visible, which calls reached the player and speech, and
 * what the board's model holds. That covers the splash and its timer, the name question, the
 * chooser, the music icons, the help and info windows, and turns that pause behind whatever covers
 * the board.
 */
#include "app/AppFlow.h"
#include "app/InfoWindow.h"
#include "help/HelpWindow.h"
#include "ui/GameSurface.h"
#include "sound/EffectPlayer.h"
#include "speech/Speech.h"
#include "sound/Music.h"
#include "ui/ImageButton.h"

#include "support/ManualClock.h"
#include "support/RecordingMusicPlayer.h"
#include "support/RecordingSpeech.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A program folder of its own: the shipped pictures and help text, and a score list nobody else uses.
QString programFolder(const QTemporaryDir &dir)
{
    // The shipped folder's path is fixed when the tests are built. Beeld is linked as a whole
    // rather than copied; only Help.txt is copied, into a Data folder made fresh in the temporary
    // directory.
    const QString shipped = QStringLiteral(SMOELTJES_RUNTIME_DIR);
    QFile::link(shipped + QStringLiteral("/Beeld"), dir.filePath(QStringLiteral("Beeld")));
    QDir(dir.path()).mkdir(QStringLiteral("Data"));
    QFile::copy(shipped + QStringLiteral("/Data/Help.txt"), dir.filePath(QStringLiteral("Data/Help.txt")));
    return dir.path();
}

struct FlowFixture
{
    // Members are built in declaration order, so everything music and flow take by reference
    // exists before them. Songs are looked up under /Geluid/, which is why the player's setFile
    // calls start with that path.
    FlowFixture()
        : music(player, [](const QString &file) { return QStringLiteral("/Geluid/") + file; })
        // A photo folder of its own, left empty: the developer's pictures never change a run.
        , flow({AppPaths(programFolder(dir)), dialogs, effects, music, speech, dir.filePath(QStringLiteral("Fotos")),
                clock})
    {
        // start runs in the constructor, so every test begins with the splash up and its timer
        // running.
        flow.start();
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    SilentEffectPlayer effects;
    QStringList log;
    RecordingSpeech speech{log};
    ManualClock clock;
    RecordingPlayer player;
    Music music;
    AppFlow flow;
};

// A click where the window system would deliver it: to the topmost control under the point.
void clickAt(QWidget *window, const QPoint &point)
{
    // childAt gives the deepest visible child under the point. With none, the window itself takes
    // the click, and the point is mapped into the target's own coordinates.
    QWidget *target = window->childAt(point);
    if (!target)
        target = window;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, point));
}

} // namespace

class TestAppFlow : public QObject
{
    Q_OBJECT

private slots:
    void theSplashWaitsThreeSecondsBeforeAnythingElse()
    {
        FlowFixture f;
        QVERIFY(f.flow.splash()->isVisible());
        // Timer1 is the splash's only delay; nothing else may have happened while it is still
        // active.
        auto *timer = f.flow.splash()->findChild<QTimer *>(QStringLiteral("Timer1"));
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 3000);
        // Before the tick: no player calls, no chooser and no dialog shown.
        QVERIFY(f.player.calls.isEmpty());
        QVERIFY(!f.flow.chooser());
        QVERIFY(f.dialogs.shown.isEmpty());
    }

    void theTickStartsTheMusicOpensTheChooserAndAsksTheName()
    {
        FlowFixture f;
        QPointer<SplashWindow> splash = f.flow.splash();
        // The name is queued before the tick, because the name question is asked within that tick.
        f.dialogs.names = {QStringLiteral("Anna")};
        fire(splash->findChild<QTimer *>(QStringLiteral("Timer1")));

        // Only the first two player calls are compared; the tick may send more after them.
        QCOMPARE(f.player.calls.mid(0, 2), QStringList({"setFile /Geluid/cooleys.mid", "play"}));
        QCOMPARE(f.player.state, int(MusicPlayer::Playing));
        QVERIFY(f.flow.chooser() && f.flow.chooser()->isVisible());
        QCOMPARE(f.dialogs.shown.size(), 1);
        QCOMPARE(f.dialogs.shown[0].title, QStringLiteral("JE NAAM IS ..."));
        QCOMPARE(f.dialogs.shown[0].text,
                 QStringLiteral("Vul even je naam in. (maximum 15 tekens a.u.b.)\r\n\r\n"
                                "Gebruik in dit scherm even de knop 'HELP'\r\nvoor iets meer uitleg bij dit programma."));
        QCOMPARE(f.flow.session().spelerNaam, QStringLiteral("Anna"));
        // The splash goes away through the event loop, so QTRY_VERIFY keeps processing events
        // until its QPointer clears.
        QTRY_VERIFY(!splash);
    }

    void theNameIsKeptAsTyped_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("stored");
        // No name in the list stands for an empty or cancelled question; the stored name then
        // becomes vriendje.
        QTest::newRow("empty or cancelled") << QStringList() << "vriendje";
        // Twenty characters are kept whole, though the question asks for at most 15.
        QTest::newRow("twenty characters stay whole") << QStringList{"Maximiliaan Janssens"} << "Maximiliaan Janssens";
        QTest::newRow("spaces only stay") << QStringList{"   "} << "   ";
    }
    void theNameIsKeptAsTyped()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, stored);
        FlowFixture f;
        f.dialogs.names = typed;
        // runStartupSequence asks the name from the scripted list, without waiting for the splash
        // timer.
        f.flow.runStartupSequence();
        QCOMPARE(f.flow.session().spelerNaam, stored);
    }

    void sluitenOpensTheChosenBoard_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("board");
        // An empty option means no click at all: opt1 is checked from the start and gives the
        // four-face board.
        QTest::newRow("untouched: four faces") << QString() << "frmSmoeltjes";
        QTest::newRow("4 namen") << "opt1" << "frmSmoeltjes";
        QTest::newRow("6 namen") << "opt2" << "frmSmoeltjes2";
    }
    void sluitenOpensTheChosenBoard()
    {
        QFETCH(QString, option);
        QFETCH(QString, board);
        FlowFixture f;
        f.flow.runStartupSequence();
        QPointer<ChooserWindow> chooser = f.flow.chooser();
        // Whatever the row, opt1 is the chooser's preselected option.
        QVERIFY(chooser->findChild<QRadioButton *>(QStringLiteral("opt1"))->isChecked());
        if (!option.isEmpty())
            chooser->findChild<QRadioButton *>(option)->click();
        chooser->findChild<QAbstractButton *>(QStringLiteral("cmdEinde"))->click();
        QVERIFY(f.flow.board());
        QCOMPARE(f.flow.board()->objectName(), board);
        QVERIFY(f.flow.board()->isVisible());
        // The chooser goes away through the event loop once the board is open.
        QTRY_VERIFY(!chooser);
        // bordNummer is 1 for frmSmoeltjes and 2 for frmSmoeltjes2.
        QCOMPARE(f.flow.session().bordNummer, board == QLatin1String("frmSmoeltjes") ? 1 : 2);
        f.flow.board()->closeBoard();
    }

    void theChooserCannotBeLeftButThroughSluiten()
    {
        FlowFixture f;
        f.flow.runStartupSequence();
        // Escape leaves the chooser open; only cmdEinde takes the player on.
        QTest::keyClick(f.flow.chooser(), Qt::Key_Escape);
        QVERIFY(f.flow.chooser()->isVisible());
    }

    void enterOnTheChooserPressesSluitenOnlyWhenItHasTheKeyboard()
    {
        FlowFixture f;
        f.flow.runStartupSequence();
        // The game's surface is made active so key clicks reach the application's focus widget
        // inside it.
        f.flow.surface()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.flow.surface()));
        // A held Enter from the name box goes on here: it must not open a board.
        for (int i = 0; i < 3; ++i) {
            // Three Returns on the focus widget open no board: the focus starts off cmdEinde.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY(!f.flow.board());
        }
        // One Tab brings the focus to cmdEinde, and Return there opens the board.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdEinde"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(f.flow.board());
        f.flow.board()->closeBoard();
    }

    void theMenuIconsDriveTheMusic()
    {
        FlowFixture f;
        f.flow.runStartupSequence();
        // A four-face board is opened directly, without the chooser.
        f.flow.openBoard(4);
        BoardWindow *board = f.flow.board();
        auto *onOff = board->findChild<ImageButton *>(QStringLiteral("imgMuziek"));
        QVERIFY(!onOff->isCrossedOut());
        // Earlier calls are cleared so only the click's own calls are compared.
        f.player.calls.clear();
        onOff->click();
        // The icon asks the player afterwards, never guesses: struck through and told "muziek uit".
        QCOMPARE(f.player.calls, QStringList({"playState", "stop", "playState"}));
        QVERIFY(onOff->isCrossedOut());
        QCOMPARE(onOff->accessibleDescription(), QStringLiteral("muziek uit"));
        QCOMPARE(onOff->toolTip(), QStringLiteral("MUZIEK : aan / uit"));
        // A player that does not start (no sound device, a missing file) leaves it struck through.
        f.player.stateAfterPlay = MusicPlayer::Stopped;
        // With stateAfterPlay set to Stopped, the attempt to play leaves the player stopped, and
        // the icon stays crossed out.
        onOff->click();
        QVERIFY(onOff->isCrossedOut());
        f.player.stateAfterPlay = MusicPlayer::Playing;
        // Back to Playing: the next click shows the icon plain again, with the matching
        // description.
        onOff->click();
        QVERIFY(!onOff->isCrossedOut());
        QCOMPARE(onOff->accessibleDescription(), QStringLiteral("muziek aan"));
        onOff->click();
        QVERIFY(onOff->isCrossedOut());

        auto *choose = board->findChild<QAbstractButton *>(QStringLiteral("imgMuziek2"));
        // imgMuziek2 opens the tune choice and stays disabled while the choice is open.
        choose->click();
        QVERIFY(!choose->isEnabled());
        f.player.calls.clear();
        board->findChild<QRadioButton *>(QStringLiteral("optMuziek2"))->click();
        // Choosing optMuziek2 alone sends nothing to the player; it only sets the music number.
        QVERIFY(f.player.calls.isEmpty());
        QCOMPARE(f.music.musicNumberText(), QStringLiteral("2"));
        board->findChild<QAbstractButton *>(QStringLiteral("cmdMuziekKeuze"))->click();
        QVERIFY(choose->isEnabled());
        // Confirming stops the current tune, loads ballet.mid with a play count of 20, starts it,
        // and reads the state back.
        QCOMPARE(f.player.calls,
                 QStringList({"stop", "setFile /Geluid/ballet.mid", "setPlayCount 20", "play", "playState"}));
        // A chosen tune plays: the icon is on again.
        QVERIFY(!onOff->isCrossedOut());
        board->closeBoard();
    }

    void helpWindowsOpenPerClickAndCloseTogether()
    {
        FlowFixture f;
        f.flow.runStartupSequence();
        f.flow.openBoard(4);
        BoardWindow *board = f.flow.board();
        auto *help = board->findChild<QAbstractButton *>(QStringLiteral("imgHelp"));
        help->click();
        // Each click opens a window of its own, so two are open at once.
        help->click();
        QList<QPointer<HelpWindow>> windows;
        for (HelpWindow *window : f.flow.helpWindows().openWindows())
            windows.append(window);
        QCOMPARE(windows.size(), 2);
        QVERIFY(windows[0]->isVisible() && windows[1]->isVisible());
        QVERIFY(board->isVisible());

        QTest::mouseClick(board->findChild<QWidget *>(QStringLiteral("img01")), Qt::LeftButton);
        // A click on img01 closes both; they go through the event loop, hence QTRY_VERIFY on the
        // QPointers.
        QTRY_VERIFY(!windows[0] && !windows[1]);

        // Only a click of the bare board closes them too; so does one on the menu strip between icons.
        help->click();
        QPointer<HelpWindow> again = f.flow.helpWindows().openWindows().value(0);
        QWidget *strip = board->findChild<QWidget *>(QStringLiteral("shp1"));
        // The point lies 3 px inside the strip's top left, and clickAt sends it to whatever lies
        // there, as a real click would be sent.
        clickAt(board, strip->geometry().topLeft() + QPoint(3, 3));
        QTRY_VERIFY(!again);

        help->click();
        QPointer<HelpWindow> third = f.flow.helpWindows().openWindows().value(0);
        QVERIFY(third);
        // The closing question is answered no, and the help window still closes.
        f.dialogs.yesNoAnswers = {false};
        board->findChild<QAbstractButton *>(QStringLiteral("imgSluiten"))->click();
        QTRY_VERIFY(!third);
    }

    void helpWindowsStayOpenOnPressesOfWhatIsOnTheBoard()
    {
        FlowFixture f;
        f.flow.runStartupSequence();
        f.flow.openBoard(4);
        BoardWindow *board = f.flow.board();
        // A turn is started so that faces, names and pictures are on the board.
        board->model().start();
        board->findChild<QAbstractButton *>(QStringLiteral("imgHelp"))->click();
        QPointer<HelpWindow> help = f.flow.helpWindows().openWindows().value(0);
        auto at = [board](const char *name) { return board->findChild<QWidget *>(QLatin1String(name)); };
        // Faces, names and pictures take no clicks of their own: a press there reaches the board.
        for (const char *name : {"imgSmileyB0", "lblNaam1", "img02"})
            QTest::mouseClick(at(name), Qt::LeftButton);
        // None of the three presses closed the help window.
        QVERIFY(help && help->isVisible());
        // The turn waited behind the help window; with the question open its pictures take none either.
        help->closeWindow();
        // The turn's timer is fired by hand to move the turn on while help is closed.
        fire(board->findChild<QTimer *>(QStringLiteral("tmrTijd")));
        board->findChild<QAbstractButton *>(QStringLiteral("imgHelp"))->click();
        help = f.flow.helpWindows().openWindows().value(0);
        QTest::mouseClick(at("imgSmiley"), Qt::LeftButton);
        QTest::mouseClick(at("fraSmiley"), Qt::LeftButton, {}, QPoint(12, 6)); // its caption
        QVERIFY(help && help->isVisible());

        // Below the question picture lies the bare board; a press alone or a drag from a face is no click.
        const QPoint bare(at("img02")->geometry().center().x(), (at("img02")->geometry().bottom() + board->height()) / 2);
        // childAt finding nothing proves the point is bare board.
        QVERIFY(!board->childAt(bare));
        QTest::mousePress(board, Qt::LeftButton, {}, bare);
        // A press alone is not a click: help stays open until the release.
        QVERIFY(help && help->isVisible());
        QTest::mouseRelease(board, Qt::LeftButton, {}, bare);
        // The release at the same bare point completes the click, and help closes.
        QTRY_VERIFY(!help);

        board->findChild<QAbstractButton *>(QStringLiteral("imgHelp"))->click();
        help = f.flow.helpWindows().openWindows().value(0);
        QTest::mousePress(at("imgSmiley"), Qt::LeftButton);
        QTest::mouseRelease(board, Qt::LeftButton, {}, bare);
        // A press that began on imgSmiley and ends on bare board is not a board click, so help
        // stays.
        QVERIFY(help && help->isVisible());
        board->closeBoard();
    }

    void theInfoScreenReturnsToTheSameBoard_data()
    {
        QTest::addColumn<int>("faces");
        QTest::newRow("four faces") << 4;
        QTest::newRow("six faces") << 6;
    }
    void theInfoScreenReturnsToTheSameBoard()
    {
        QFETCH(int, faces);
        FlowFixture f;
        f.flow.runStartupSequence();
        f.flow.openBoard(faces);
        QPointer<BoardWindow> board = f.flow.board();
        board->model().start();
        // Two rounds, so the board must come back and open the info screen again.
        for (int round = 0; round < 2; ++round) {
            board->findChild<QAbstractButton *>(QStringLiteral("imgInfo"))->click();
            // The info screen hides the board instead of opening over it.
            QVERIFY(!board->isVisible());
            // It lies over the hidden board in the game's window, and its title is the window's.
            InfoWindow *info = f.flow.surface()->findChild<InfoWindow *>(QStringLiteral("frmGebruik"));
            // Only a visible frmGebruik counts as the info screen; a hidden one is treated as
            // none.
            if (info && !info->isVisible())
                info = nullptr;
            QCOMPARE(f.flow.surface()->windowTitle(), QStringLiteral("   TOVERLAB - Uw partner in educatieve software"));
            QVERIFY(info);
            QPointer<InfoWindow> guard = info;
            info->findChild<QAbstractButton *>(QStringLiteral("cmdSluit"))->click();
            QTRY_VERIFY(!guard);
            // The same board object returns, not a new one.
            QCOMPARE(f.flow.board(), board.data());
            QVERIFY(board->isVisible());
        }
        board->closeBoard();
    }

    // Whatever lies over the turn, opened as a player opens it: the turn's time stands, its timers
    // are off, nothing is judged and nothing said; once it has gone the turn goes on where it stood.
    void theTurnWaitsBehindWhatCoversIt_data()
    {
        QTest::addColumn<QString>("cover");
        QTest::addColumn<bool>("asking");
        // Ten rows: each of five covers, once while memorising and once while asking.
        for (const char *cover : {"info", "help", "music", "settings", "closing question"}) {
            QTest::addRow("%s, memorising", cover) << QString::fromLatin1(cover) << false;
            QTest::addRow("%s, asking", cover) << QString::fromLatin1(cover) << true;
        }
    }
    void theTurnWaitsBehindWhatCoversIt()
    {
        QFETCH(QString, cover);
        QFETCH(bool, asking);
        FlowFixture f;
        f.flow.runStartupSequence();
        f.flow.openBoard(6);
        BoardWindow *board = f.flow.board();
        BoardModel &model = board->model();
        auto timer = [board](const char *name) { return board->findChild<QTimer *>(QLatin1String(name)); };
        auto button = [board](const char *name) { return board->findChild<QAbstractButton *>(QLatin1String(name)); };
        model.start();
        // tmrGezichten is fired by hand to start the turn's memorise phase.
        fire(timer("tmrGezichten"));
        if (asking) {
            // To reach asking, the name caller is stepped until its timer stops. Each step marks
            // speech finished, fires, advances the clock by the longest step and fires again.
            while (timer("tmrNamen")->isActive()) {
                f.speech.speakingNow = false;
                fire(timer("tmrNamen"));
                f.clock.advance(NameCaller::longestStepMilliseconds);
                fire(timer("tmrNamen"));
            }
            // tmrTijd is fired, and a second later tmrTijd2, which puts the turn in its asking
            // phase.
            fire(timer("tmrTijd"));
            f.clock.advance(1000);
            fire(timer("tmrTijd2"));
        }
        f.clock.advance(400);  // into the memorise time, or into the bar's second step
        QTimer *running = timer(asking ? "tmrTijd2" : "tmrTijd");
        QVERIFY(running->isActive());
        const int left = asking ? model.countdownRemaining() : model.memoriseRemaining();
        // After the 400 ms just advanced, 600 ms remain when asking and 5600 when memorising.
        QCOMPARE(left, asking ? 600 : 5600);
        // The turn's time, faces, solution and bar are kept to compare after the cover has gone.
        const qint64 time = model.turnTime();
        const std::vector<int> faces = model.drawnNumbers();
        const QString solution = model.solution();
        const int bar = model.barValue();
        const qsizetype boxesBefore = f.dialogs.shown.size();

        // Runs while the cover is up. Speech must have logged stop last, and music is not held
        // down. A minute passes on the clock, every timer is inactive, and firing it anyway
        // changes nothing. Pointing at an option and pressing cmdControleer judge nothing, and
        // nothing is said.
        auto whileCovered = [&] {
            QVERIFY(model.covered());
            QCOMPARE(f.log.last(), QStringLiteral("stop"));
            QVERIFY(!f.speech.musicHeldDown());
            f.log.clear();
            f.clock.advance(60000);
            for (const char *name : {"tmrTijd", "tmrTijd2", "tmrNamen"}) {
                QVERIFY2(!timer(name)->isActive(), name);
                fire(timer(name));
            }
            model.optionPointedAt(1);
            button("cmdControleer")->click();
            QCOMPARE(model.turnTime(), time);
            QCOMPARE(model.phase(), asking ? BoardModel::Phase::Asking : BoardModel::Phase::Memorising);
            QCOMPARE(model.barValue(), bar);
            QVERIFY(f.speech.said().isEmpty());
        };

        QPointer<QWidget> window;
        if (cover == QLatin1String("closing question")) {
            // The board closes whatever the answer: nothing of its turn happens meanwhile.
            f.dialogs.whileShown = whileCovered;
            f.dialogs.yesNoAnswers = {false};
            button("imgSluiten")->click();
            QCOMPARE(f.dialogs.shown.size(), boxesBefore + 1);
            // Closing the board this way leaves an end window behind.
            QVERIFY(f.flow.endWindow());
            return;
        }
        if (cover == QLatin1String("info")) {
            button("imgInfo")->click();
            window = f.flow.surface()->findChild<QWidget *>(QStringLiteral("frmGebruik"));
            QVERIFY(window && window->isVisible());
        } else if (cover == QLatin1String("help")) {
            button("imgHelp")->click();
            window = f.flow.helpWindows().openWindows().value(0);
        } else {
            // music opens the tune choice through imgMuziek2; settings opens imgInstellen.
            button(cover == QLatin1String("music") ? "imgMuziek2" : "imgInstellen")->click();
        }
        whileCovered();
        // No cover other than the closing question shows a message box.
        QCOMPARE(f.dialogs.shown.size(), boxesBefore);

        if (cover == QLatin1String("settings")) {
            // Its "Sluiten" starts the board over, as it always has; the new turn waits for its faces.
            button("cmdInstellen")->click();
            QVERIFY(!model.covered());
            QVERIFY(model.awaitingFaces());
            QVERIFY(timer("tmrGezichten")->isActive());
            return;
        }
        if (cover == QLatin1String("info"))
            window->findChild<QAbstractButton *>(QStringLiteral("cmdSluit"))->click();
        else if (cover == QLatin1String("help"))
            qobject_cast<HelpWindow *>(window.data())->closeWindow();
        else
            button("cmdMuziekKeuze")->click();
        // Uncovered, the same timer runs again with exactly the time left before, and faces,
        // solution and bar are unchanged.
        QVERIFY(!model.covered());
        QVERIFY(running->isActive());
        QCOMPARE(running->interval(), left);
        QCOMPARE(model.drawnNumbers(), faces);
        QCOMPARE(model.solution(), solution);
        QCOMPARE(model.barValue(), bar);
        if (asking) {
            // Asking: only the question itself is spoken again.
            QCOMPARE(f.speech.said(), QStringList{QStringLiteral("Wie was dit?")});
        } else {
            // The name cut off by the cover is said again whole, its face still marked.
            QCOMPARE(f.speech.said(), QStringList{model.place(0).name});
            // The face that was being named stays marked as the spoken place.
            QCOMPARE(model.spokenPlace(), 0);
            QVERIFY(f.speech.musicHeldDown());
        }
        board->closeBoard();
    }
};

// QTEST_MAIN builds the application object these widget tests need and runs every private slot,
// feeding each _data slot's rows to its test.
QTEST_MAIN(TestAppFlow)
#include "test_app_flow.moc"
