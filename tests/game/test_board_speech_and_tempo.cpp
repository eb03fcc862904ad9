/*
 * Tests the board's settings panel (the speech switch and the three tempo options), how those
 * choices are kept between runs and held by an administrator's lock, the no-clock "Klaar!" flow,
 * what held keys may not do, the rustig timer lengths, and when names and the question are spoken.
 * Every test opens a WindowFixture over the same temporary settings folder, and init deletes its
 * settings file first so that no test inherits another's choices. Time never passes for real:
 * timers are fired by hand with fire() and the fixture's clock is advanced. What is spoken is read
 * back from f.speech.said() and from f.log, which PaintWatch also writes to.
 */
#include "support/BoardFixture.h"
#include "support/HeldKey.h"
#include "support/RecordingSpeech.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A board window over the shipped pictures whose kept settings live in a program folder of
// their own.
struct WindowFixture : BoardWindowFixture<RecordingSpeech>
{
    // Opens a four-face board unless another config is given, so only the tests with a faces
    // column pass sixFaces.
    explicit WindowFixture(const QString &settingsFolder, BoardConfig config = BoardConfig::fourFaces())
        : BoardWindowFixture(QStringLiteral(SMOELTJES_RUNTIME_DIR))
    {
        // The model's folder holds its settings file and no sound files.
        Opening how;
        // Points the model at the folder the test chose, so a second fixture on the same folder
        // reads what the first one kept.
        how.settingsFolder = settingsFolder;
        open(config, how);
    }
    // The answer radio buttons of the question panel, optNaam0 upwards, as used by the
    // speech-on-pointing test.
    QRadioButton *option(int i) const { return child<QRadioButton>(QStringLiteral("optNaam%1").arg(i)); }
};

// Keyboard focus and the real pointer's Enter and Leave only reach an active window, so the key
// and pointer tests call this before anything else.
void activate(QWidget *window)
{
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// The pointer moved as a hand moves it: the platform tells the window, which hands out Enter and
// Leave.
void movePointer(const QPoint &global)
{
    // Moves the real cursor, and processEvents lets the platform's move, Enter and Leave events
    // arrive before the caller checks underMouse or what was said.
    QCursor::setPos(global);
    QCoreApplication::processEvents();
}

// Notes in the log when one of the watched faces is painted with a picture on it.
struct PaintWatch : QObject
{
    // Keeps a reference to the caller's log, so the list must outlive the watch; in the test the
    // watch is declared after the fixture that owns the log.
    explicit PaintWatch(QStringList &log) : m_log(log) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The cast to QLabel holds only because the filter is installed on nothing but the
        // imgSmileyB face labels; paints of an empty label are not logged, so a logged "painted"
        // means a picture was drawn.
        if (event->type() == QEvent::Paint && !static_cast<QLabel *>(watched)->pixmap().isNull())
            m_log.append(QStringLiteral("painted"));
        // Returning false lets every event go on to the label, so the watch only observes and
        // never stops a paint.
        return false;
    }
    QStringList &m_log;
};

} // namespace

class TestBoardSpeechAndTempo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_settings;

private slots:
    // Qt Test runs init before each test function; without it a switch changed in one test would
    // come back as a kept setting in the next.
    void init() { QFile::remove(AppPaths(m_settings.path()).settingsFile()); }

    // The defaults after a fresh start are speech on and optTempo0; each option must carry its
    // word as both text and accessible name, plus an icon.
    void thePanelHoldsBothSwitchesWithAccessibleNames()
    {
        WindowFixture f(m_settings.path());
        f.child<QAbstractButton>("imgInstellen")->click();
        auto *panel = f.child<QWidget>("fraInstellen3");
        QVERIFY(panel->isVisible());
        auto *speech = f.child<QCheckBox>("chkSpreken");
        QCOMPARE(speech->text(), QStringLiteral("namen uitspreken"));
        QVERIFY(speech->isChecked());
        QVERIFY(f.child<QRadioButton>("optTempo0")->isChecked());
        // The words are in index order, so words[i] belongs to optTempo i.
        const QStringList words = {"gewoon", "rustig", "zonder klok"};
        QList<QWidget *> controls = {f.child<QWidget>("chkGeluid"), speech, f.child<QWidget>("cmdInstellen")};
        for (int i = 0; i < 3; ++i) {
            auto *option = f.child<QRadioButton>(QStringLiteral("optTempo%1").arg(i));
            QCOMPARE(option->text(), words[i]);
            QCOMPARE(option->accessibleName(), words[i]);
            QVERIFY(!option->icon().isNull());
            controls.append(option);
        }
        for (QWidget *control : controls) {
            // A control passes on either an accessible name or visible button text; the cast
            // assumes every control in the list is a button.
            QVERIFY2(!control->accessibleName().isEmpty() || !qobject_cast<QAbstractButton *>(control)->text().isEmpty(),
                     qPrintable(control->objectName()));
            // Each control lies wholly inside the grown panel, clear of the others.
            QVERIFY2(panel->rect().contains(control->geometry()), qPrintable(control->objectName()));
            // Checks every pair in both orders, so any overlap between two controls fails
            // whichever of them is checked first.
            for (QWidget *other : controls)
                QVERIFY(control == other || !control->geometry().intersects(other->geometry()));
        }
    }

    // The inner scope destroys the first window before the second opens, so the choices must
    // already be written to the file by then, not merely held in memory.
    void theSwitchesWorkByKeyboardAndAreKeptForTheNextRun()
    {
        {
            WindowFixture f(m_settings.path());
            f.window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(f.window));
            f.child<QAbstractButton>("imgInstellen")->click();
            auto *speech = f.child<QCheckBox>("chkSpreken");
            speech->setFocus();
            QTest::keyClick(speech, Qt::Key_Space);
            QVERIFY(!f.model().playSettings().speechOn);
            auto *gewoon = f.child<QRadioButton>("optTempo0");
            gewoon->setFocus();
            // From optTempo0 one Down press checks optTempo1 and moves focus there, so the second
            // press goes to whatever now has focus and lands on optTempo2.
            QTest::keyClick(gewoon, Qt::Key_Down);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QVERIFY(f.child<QRadioButton>("optTempo2")->isChecked());
            QCOMPARE(f.model().playSettings().tempo, Tempo::ZonderKlok);
        }
        WindowFixture next(m_settings.path());
        QVERIFY(!next.child<QCheckBox>("chkSpreken")->isChecked());
        QVERIFY(next.child<QRadioButton>("optTempo2")->isChecked());
        QCOMPARE(next.model().playSettings(), (PlaySettings{false, Tempo::ZonderKlok}));
    }

    // The administrator fixed the tempo: its options are shown greyed with the reason, the
    // player's own earlier choice does not count, nothing moves it, and the speech stays free.
    void aLockedTempoIsGreyedAndHolds()
    {
        // Uses the bare fixture rather than WindowFixture because ownSettings has to be set before
        // open is called.
        BoardWindowFixture<RecordingSpeech> f(QStringLiteral(SMOELTJES_RUNTIME_DIR));
        const QString file = AppPaths(m_settings.path()).settingsFile();
        {
            // Writes the player's own earlier choice, zonder klok, which the lock below must
            // override.
            QFile own(file);
            QVERIFY(own.open(QIODevice::WriteOnly));
            own.write("[General]\ntempo=zonder klok\n");
        }
        // Gives the administrator's settings with Rustig as the tempo and SettingKeys::tempo as
        // the only locked key, so speech and sound stay the player's to change.
        f.ownSettings.emplace(file, PlaySettings{true, Tempo::Rustig, false}, QStringList{SettingKeys::tempo});
        f.open(BoardConfig::fourFaces());
        f.child<QAbstractButton>("imgInstellen")->click();
        // optTempo1 is Rustig, which shows the locked value winning over the zonder klok in the
        // file.
        QVERIFY(f.child<QRadioButton>("optTempo1")->isChecked());
        for (int i = 0; i < 3; ++i) {
            auto *option = f.child<QRadioButton>(QStringLiteral("optTempo%1").arg(i));
            QVERIFY(option->isVisible());
            QVERIFY(!option->isEnabled());
            QCOMPARE(option->toolTip(), QStringLiteral("ingesteld door de beheerder"));
        }
        for (const char *free : {"chkSpreken", "chkGeluid"}) {
            QVERIFY(f.child<QWidget>(free)->isEnabled());
            QCOMPARE(f.child<QWidget>(free)->toolTip(), QString());
        }
        // Calls the model directly, past the greyed buttons, to show the lock holds even there.
        f.model().setTempo(Tempo::ZonderKlok);
        f.child<QCheckBox>("chkSpreken")->click();
        QCOMPARE(f.model().playSettings(), (PlaySettings{false, Tempo::Rustig, false}));
        f.child<QAbstractButton>("cmdStarten")->click();
        QCOMPARE(f.model().tempo(), Tempo::Rustig);
        QFile own(file);
        QVERIFY(own.open(QIODevice::ReadOnly));
        // The file is rewritten byte for byte without any tempo line, so the player's earlier
        // zonder klok is dropped rather than kept.
        QCOMPARE(own.readAll(), QByteArray("[General]\neigenFotos=false\nnamen_uitspreken=false\n"));
    }

    void withoutAClockTheBarHidesAndKlaarEndsTheMemoriseTime()
    {
        WindowFixture f(m_settings.path());
        f.child<QAbstractButton>("cmdStarten")->click();
        auto *klaar = f.child<QAbstractButton>("cmdKlaar");
        QVERIFY(!klaar->isVisible());
        // A tempo picked during a turn counts from the next one, so this turn still runs with its
        // clock: firing tmrTijd ends the memorising and the bar stays visible.
        f.child<QRadioButton>("optTempo2")->click();  // counts from the next turn
        fire(f.timer("tmrTijd"));
        QVERIFY(f.child<QWidget>("prgBar1")->isVisible());
        f.child<QAbstractButton>("cmdControleer")->click();
        f.nextTurn();

        QVERIFY(klaar->isVisible());
        QCOMPARE(klaar->text(), QStringLiteral("Klaar!"));
        // With no clock, tmrTijd is not running on the new turn; only the Klaar! click ends the
        // memorise time.
        QVERIFY(!f.timer("tmrTijd")->isActive());
        QTest::mouseClick(klaar, Qt::LeftButton);
        QVERIFY(f.child<QWidget>("fraSmiley")->isVisible());
        QVERIFY(!klaar->isVisible());
        QVERIFY(!f.child<QWidget>("prgBar1")->isVisible());
        // After Klaar!, the bar is hidden and tmrTijd2 does not run, so the question waits until
        // the player checks.
        QVERIFY(!f.timer("tmrTijd2")->isActive());
        f.child<QAbstractButton>("cmdControleer")->click();
        QCOMPARE(f.model().phase(), BoardModel::Phase::Judged);
    }

    void klaarCoversNoFaceNameOrIcon_data()
    {
        QTest::addColumn<int>("faces");
        QTest::newRow("four faces") << 4;
        QTest::newRow("six faces") << 6;
    }
    // Klaar! must lie on the play area and overlap neither shp1 nor any face or its name, on both
    // board sizes.
    void klaarCoversNoFaceNameOrIcon()
    {
        QFETCH(int, faces);
        WindowFixture f(m_settings.path(), faces == 6 ? BoardConfig::sixFaces() : BoardConfig::fourFaces());
        f.child<QRadioButton>("optTempo2")->click();
        f.child<QAbstractButton>("cmdStarten")->click();
        auto *klaar = f.child<QWidget>("cmdKlaar");
        QVERIFY(klaar->isVisible());
        QVERIFY(f.child<QWidget>("img01")->geometry().contains(klaar->geometry()));  // on the play area
        QList<QWidget *> others = {f.child<QWidget>("shp1")};
        for (int i = 0; i < faces; ++i) {
            others << f.child<QWidget>(QStringLiteral("imgSmileyB%1").arg(i))
                   << f.child<QWidget>(QStringLiteral("lblNaam%1").arg(i));
        }
        for (QWidget *other : others)
            QVERIFY2(!klaar->geometry().intersects(other->geometry()), qPrintable(other->objectName()));
    }

    // A key held down repeats: the repeats start, end, answer or check nothing, in any tempo; only
    // a fresh press does.
    void aHeldKeyNeverAnswers_data()
    {
        QTest::addColumn<int>("tempo");
        QTest::addColumn<bool>("atQuestion");
        QTest::addColumn<QString>("control");  // the one with the keyboard; none: the board
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<bool>("marked");  // the repeats marked as such, or passed as real
        for (const bool marked : {true, false}) {
            const char *repeats = marked ? "marked" : "unmarked";
            // Rows without atQuestion hold keys during memorising on a no-clock board, where
            // Klaar! is showing.
            QTest::addRow("zonder klok, Enter while Klaar! shows, %s", repeats) << 2 << false << QString() << Qt::Key_Return << marked;
            QTest::addRow("zonder klok, Enter on Klaar!, %s", repeats) << 2 << false << "cmdKlaar" << Qt::Key_Return << marked;
            QTest::addRow("zonder klok, Space on Klaar!, %s", repeats) << 2 << false << "cmdKlaar" << Qt::Key_Space << marked;
            // Each tempo adds four rows on an answer or on cmdControleer; with the three Klaar!
            // rows that makes 15 rows per marking and 30 in all.
            for (const auto &[tempo, name] : {std::pair{0, "gewoon"}, std::pair{1, "rustig"}, std::pair{2, "zonder klok"}}) {
                QTest::addRow("%s, Enter on an answer, %s", name, repeats) << tempo << true << "optNaam0" << Qt::Key_Return << marked;
                QTest::addRow("%s, Space on an answer, %s", name, repeats) << tempo << true << "optNaam1" << Qt::Key_Space << marked;
                QTest::addRow("%s, Enter on Juist ?, %s", name, repeats) << tempo << true << "cmdControleer" << Qt::Key_Return << marked;
                QTest::addRow("%s, Space on Juist ?, %s", name, repeats) << tempo << true << "cmdControleer" << Qt::Key_Space << marked;
            }
        }
    }
    // state() sums up the phase, the selected answer and the number of messages shown; the held
    // key must leave all three unchanged, and one fresh press must change at least one.
    void aHeldKeyNeverAnswers()
    {
        QFETCH(int, tempo);
        QFETCH(bool, atQuestion);
        QFETCH(QString, control);
        QFETCH(Qt::Key, key);
        QFETCH(bool, marked);
        WindowFixture f(m_settings.path());
        activate(f.window);
        f.child<QRadioButton>(QStringLiteral("optTempo%1").arg(tempo))->click();
        f.child<QAbstractButton>("cmdStarten")->click();
        // Reaches the question the way each tempo allows: Klaar! without a clock, otherwise by
        // firing the memorise timer.
        if (atQuestion && tempo == 2)
            f.child<QAbstractButton>("cmdKlaar")->click();
        else if (atQuestion)
            fire(f.timer("tmrTijd"));
        // An empty control column means the board window itself holds the keyboard.
        QWidget *target = control.isEmpty() ? static_cast<QWidget *>(f.window) : f.child(control);
        target->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), target);
        const auto state = [&f] {
            return QStringLiteral("phase %1, answer %2, messages %3")
                .arg(int(f.model().phase()))
                .arg(f.model().selectedOption())
                .arg(f.dialogs.shown.size());
        };
        const QString before = state();

        holdKey(target, key, keyText(key), marked);
        QCOMPARE(state(), before);
        QTest::keyClick(target, key);
        QVERIFY2(state() != before, qPrintable(state()));
    }

    // Rustig doubles the memorise timer: 12000 ms here against the 6000 ms the default tempo shows
    // in the painting test.
    void rustigRunsTheTimersTwiceAsLong()
    {
        WindowFixture f(m_settings.path());
        f.child<QRadioButton>("optTempo1")->click();
        f.child<QAbstractButton>("cmdStarten")->click();
        f.showFaces();
        QCOMPARE(f.timer("tmrTijd")->interval(), 12000);
        f.memorise();
        QCOMPARE(f.timer("tmrTijd2")->interval(), 2000);
        QCOMPARE(f.child<QProgressBar>("prgBar1")->maximum(), 10);
    }

    // Each place goes through three firings of tmrNamen: after the step interval its name has been
    // said and the ring stays; once speakingNow is cleared the speech counts as finished; after
    // the gap the next name begins.
    void theNamesAreSpokenWithARingOnTheirFace()
    {
        WindowFixture f(m_settings.path());
        f.child<QAbstractButton>("cmdStarten")->click();
        auto *ring = f.child<QWidget>("shpNaam");
        QVERIFY(!ring->isVisible());
        f.showFaces();
        QVERIFY(f.timer("tmrNamen")->isActive());
        QVERIFY(f.speech.musicHeldDown());
        for (int place = 0; place < 4; ++place) {
            // The ring stays on the face until its name has been heard and the next one begins.
            const QRect face = f.child<QWidget>(QStringLiteral("imgSmileyB%1").arg(place))->geometry();
            QVERIFY(ring->isVisible() && ring->geometry().contains(face));
            QCOMPARE(f.speech.said().last(), f.model().place(place).name);
            f.clock.advance(f.model().nameStepInterval());
            fire(f.timer("tmrNamen"));
            QVERIFY(ring->geometry().contains(face));
            QCOMPARE(f.speech.said().size(), place + 1);
            f.speech.speakingNow = false;
            fire(f.timer("tmrNamen"));
            f.clock.advance(NameCaller::gapMilliseconds);
            fire(f.timer("tmrNamen"));
        }
        // After the fourth name the ring is hidden and the music is no longer held down; the timer
        // stops only after afterLastNameMilliseconds more.
        QVERIFY(!ring->isVisible());
        QVERIFY(!f.speech.musicHeldDown());
        QCOMPARE(f.speech.said().size(), 4);
        f.clock.advance(NameCaller::afterLastNameMilliseconds);
        fire(f.timer("tmrNamen"));
        QVERIFY(!f.timer("tmrNamen")->isActive());
    }

    void theFirstNameWaitsForItsFaceToBePainted_data()
    {
        QTest::addColumn<int>("faces");
        QTest::newRow("four faces") << 4;
        QTest::newRow("six faces") << 6;
    }
    void theFirstNameWaitsForItsFaceToBePainted()
    {
        QFETCH(int, faces);
        WindowFixture f(m_settings.path(), faces == 6 ? BoardConfig::sixFaces() : BoardConfig::fourFaces());
        QVERIFY(QTest::qWaitForWindowExposed(f.window));
        PaintWatch watch(f.log);
        for (int i = 0; i < faces; ++i)
            f.child<QLabel>(QStringLiteral("imgSmileyB%1").arg(i))->installEventFilter(&watch);
        f.log.clear();
        f.child<QAbstractButton>("cmdStarten")->click();
        // With the fallback timer stopped, only the first paint of a face can start the turn.
        f.timer("tmrGezichten")->stop();  // only the painting can start the turn now
        QVERIFY(f.speech.said().isEmpty());
        QVERIFY(!f.timer("tmrTijd")->isActive() && !f.timer("tmrNamen")->isActive());
        QVERIFY(!f.child<QWidget>("shpNaam")->isVisible());

        // QTRY_VERIFY spins the event loop until the paint arrives, which is what ends the wait
        // for faces.
        QTRY_VERIFY(!f.model().awaitingFaces());
        const QString first = QStringLiteral("say:") + f.model().place(0).name;
        QVERIFY(f.log.contains(QStringLiteral("painted")));
        // The paint must be logged before "say:" and the first name, so the name is never heard
        // before its face is seen.
        QVERIFY(f.log.indexOf(QStringLiteral("painted")) < f.log.indexOf(first));
        QCOMPARE(f.speech.said(), QStringList{f.model().place(0).name});
        QVERIFY(f.child<QWidget>("shpNaam")->isVisible());
        QVERIFY(f.timer("tmrTijd")->isActive());
        QCOMPARE(f.timer("tmrTijd")->interval(), 6000);
    }

    // A hidden window never paints, so tmrGezichten, due within a second, is the only thing that
    // can start the turn; firing it says the first name and starts tmrTijd.
    void aBoardThatIsNeverPaintedStartsItsTurnAMomentLater()
    {
        WindowFixture f(m_settings.path());
        f.window->hide();
        f.model().start();
        QCoreApplication::processEvents();
        QVERIFY(f.model().awaitingFaces());
        QVERIFY(f.speech.said().isEmpty());
        QVERIFY(f.timer("tmrGezichten")->isActive());
        QVERIFY(f.timer("tmrGezichten")->interval() <= 1000);
        fire(f.timer("tmrGezichten"));
        QCOMPARE(f.speech.said(), QStringList{f.model().place(0).name});
        QVERIFY(f.timer("tmrTijd")->isActive());
        QVERIFY(!f.timer("tmrGezichten")->isActive());
    }

    // The panel coming up under a pointer that rests there is no pointing: the question is heard.
    // Moving the pointer, even within that answer, Tab and the arrow keys, and a click say a name.
    void theQuestionIsHeardUntilThePlayerPointsAtAnAnswer()
    {
        WindowFixture f(m_settings.path());
        activate(f.window);
        f.child<QAbstractButton>("cmdStarten")->click();
        // The pointer rests on the second answer before the panel appears, so the panel arriving
        // under it is not a move.
        const QPoint onSecond = f.option(1)->mapToGlobal(f.option(1)->rect().center());
        movePointer(onSecond);
        f.log.clear();
        // Firing tmrTijd brings up the question with focus on the first answer; only the question
        // is heard, even though the second answer is under the pointer.
        fire(f.timer("tmrTijd"));
        QCOMPARE(QApplication::focusWidget(), f.option(0));
        QVERIFY(f.option(1)->underMouse());
        QCOMPARE(f.speech.said(), QStringList{"Wie was dit?"});

        movePointer(onSecond + QPoint(3, 1));
        // Two small moves inside the same answer add its name only once.
        movePointer(onSecond + QPoint(6, 1));  // said once, not at every step
        movePointer(f.option(2)->mapToGlobal(f.option(2)->rect().center()));
        // mid(1) skips the question, leaving the second answer said once and then the third.
        QCOMPARE(f.speech.said().mid(1), QStringList({f.option(1)->text(), f.option(2)->text()}));

        // The keyboard coming back with the window says nothing; the player's keys do.
        f.log.clear();
        f.window->setFocus(Qt::OtherFocusReason);
        // Focus that returns with the window (ActiveWindowFocusReason) is silent; only the
        // player's own Down key says the new answer.
        f.option(0)->setFocus(Qt::ActiveWindowFocusReason);
        QVERIFY(f.speech.said().isEmpty());
        QTest::keyClick(f.option(0), Qt::Key_Down);  // focus and choice move on
        QCOMPARE(f.speech.said(), QStringList{f.option(1)->text()});

        // A click on the chosen answer says it again, even where the pointer already was.
        f.log.clear();
        QTest::mouseClick(f.option(1), Qt::LeftButton, {}, QPoint(12, f.option(1)->height() / 2));
        QCOMPARE(f.speech.said(), QStringList{f.option(1)->text()});

        // A click on the board cuts off what is being said.
        f.log.clear();
        // Clicks near the board's bottom-right corner, away from the answers, and expects only the
        // stop entry in the log, with nothing new said.
        QTest::mouseClick(f.window, Qt::LeftButton, {}, QPoint(f.window->width() - 5, f.window->height() - 5));
        QCOMPARE(f.log, QStringList{"stop"});
    }
};

// QTEST_MAIN provides main; the moc include is needed because the Q_OBJECT class is defined in
// this .cpp file.
QTEST_MAIN(TestBoardSpeechAndTempo)
#include "test_board_speech_and_tempo.moc"
