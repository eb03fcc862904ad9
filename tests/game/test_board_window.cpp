/*
 * Drives the board window through its opening, a whole turn, a countdown that runs out, the
 * settings and music panels, the window flags and the keyboard. It checks the widgets, timers,
 * sound effects and scores that result. Each test opens a WindowFixture on the four-face or
 * six-face board, with a player name that contains markup. Tests fire the window's timers by hand
 * instead of waiting for them. The model's phase and drawn numbers show what a key or click
 * actually did. press() sends keys to wherever the focus is, and menuIcons gives the icons in the
 * order they are seen, which the keyboard tests compare against.
 */
#include "game/BoardWindow.h"

#include "support/BoardFixture.h"
#include "ui/ImageButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A board window over the shipped pictures, with its scores in a folder of its own.
struct WindowFixture : BoardWindowFixture<>
{
    explicit WindowFixture(BoardConfig config = BoardConfig::fourFaces())
        : BoardWindowFixture(QStringLiteral(SMOELTJES_RUNTIME_DIR))
    {
        // The player name contains HTML tags, so the score line can be checked to carry them as
        // written text.
        session.spelerNaam = QStringLiteral("<b>Anna</b>");
        open(config);
    }
};

// Left to right, as they are seen.
const QStringList menuIcons = {"imgInfo", "imgMuziek", "imgMuziek2", "imgHelp", "imgInstellen", "imgSluiten"};

// A key goes where the keyboard is: the focused control, or the active window itself.
void press(Qt::Key key)
{
    // Without a focused control, the key goes to the active window, as a real key press would.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    QTest::keyClick(target, key);
}

void activate(QWidget *window)
{
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// How far a turn has gone before the key under test is pressed in keysPressOnlyWhatThePhaseOffers.
enum class Phase { BeforeStart, Memorise, Question, Verdict };

// The icons that open a panel over the board.
bool coversTheTurn(const QString &icon)
{
    // Only the music choice and the settings open a panel over the board; the other four icons do
    // not cover the turn.
    return icon == QLatin1String("imgMuziek2") || icon == QLatin1String("imgInstellen");
}

} // namespace

class TestBoardWindow : public QObject
{
    Q_OBJECT

private slots:
    void theBoardOpensWithItsBackdropAndMenu()
    {
        WindowFixture f;
        QCOMPARE(f.window->objectName(), QStringLiteral("frmSmoeltjes"));
        QCOMPARE(f.window->windowTitle(), QStringLiteral("   SMOELTJES  1"));
        QVERIFY(f.child<QWidget>("img01")->isVisible());
        QVERIFY(!f.child<QWidget>("img02")->isVisible());
        QVERIFY(f.child<QAbstractButton>("cmdStarten")->isVisible());
        QVERIFY(!f.child<QWidget>("fraSmiley")->isVisible());
        const QStringList tips = {"Over TOVERLAB", "MUZIEK : aan / uit", "ACHTERGRONDMUZIEK : maak je keuze",
                                  "HELP : Uitleg", "INSTELLINGEN", "AFSLUITEN"};
        const QStringList icons = {"imgInfo", "imgMuziek", "imgMuziek2", "imgHelp", "imgInstellen", "imgSluiten"};
        // Each icon's tooltip and accessible name must both equal the same text, in the same
        // left-to-right order.
        for (int i = 0; i < icons.size(); ++i) {
            auto *icon = f.child<QAbstractButton>(icons[i]);
            QCOMPARE(icon->toolTip(), tips[i]);
            QCOMPARE(icon->accessibleName(), tips[i]);
            QVERIFY(icon->isVisible());
        }
        QVERIFY(f.timer("tmrTitel")->isActive());
        QVERIFY(!f.timer("tmrTijd")->isActive());

        // One tick of the title timer changes the title to 29 spaces followed by the title text
        // with a trailing space.
        fire(f.timer("tmrTitel"));
        QCOMPARE(f.window->windowTitle(), QString(29, ' ') + "   SMOELTJES  1 ");
    }

    // The backdrop's megabytes are held only while it shows: from the start until "Starten", and
    // again once the board starts over.
    void theBackdropIsKeptOnlyWhileItShows()
    {
        WindowFixture f;
        auto *backdrop = f.child<ImageButton>("img01");
        QVERIFY(!backdrop->picture().isNull());
        // Pressing Starten hides the backdrop and must drop its picture.
        QTest::mouseClick(f.child<QAbstractButton>("cmdStarten"), Qt::LeftButton);
        QVERIFY(!backdrop->isVisible());
        QVERIFY(backdrop->picture().isNull());
        // Starting over shows the backdrop again, with its picture loaded once more.
        f.model().repeatStartUp();
        QVERIFY(backdrop->isVisible());
        QVERIFY(!backdrop->picture().isNull());
        // The picture is loaded at the widget's device pixel size; for example, 800 by 600 at
        // ratio 2 gives 1600 by 1200.
        QCOMPARE(backdrop->picture().size(), backdrop->size() * backdrop->devicePixelRatioF());
    }

    void aWholeTurnThroughTheWindow()
    {
        WindowFixture f;
        QTest::mouseClick(f.child<QAbstractButton>("cmdStarten"), Qt::LeftButton);
        QVERIFY(!f.child<QWidget>("cmdStarten")->isVisible());
        QVERIFY(!f.child<QWidget>("lblStarten")->isVisible());
        QVERIFY(f.child<QWidget>("img02")->isVisible());
        f.showFaces();
        QVERIFY(f.timer("tmrTijd")->isActive());
        // The memorise timer runs with an interval of 6000 milliseconds.
        QCOMPARE(f.timer("tmrTijd")->interval(), 6000);
        // Each of the four places shows a picture and, under it, the name the model holds for that
        // place.
        for (int i = 0; i < 4; ++i) {
            QVERIFY(f.child<QLabel>(QStringLiteral("imgSmileyB%1").arg(i))->isVisible());
            QVERIFY(!f.child<QLabel>(QStringLiteral("imgSmileyB%1").arg(i))->pixmap().isNull());
            QCOMPARE(f.child<QLabel>(QStringLiteral("lblNaam%1").arg(i))->text(), f.model().place(i).name);
        }

        // Once memorised, the faces are hidden, the question frame is shown, the countdown runs,
        // the first name is preselected and Juist ? is enabled.
        f.memorise();
        QVERIFY(f.child<QWidget>("fraSmiley")->isVisible());
        QVERIFY(!f.child<QWidget>("imgSmileyB0")->isVisible());
        QVERIFY(!f.timer("tmrTijd")->isActive());
        QVERIFY(f.timer("tmrTijd2")->isActive());
        QVERIFY(f.child<QRadioButton>("optNaam0")->isChecked());
        QVERIFY(f.child<QAbstractButton>("cmdControleer")->isEnabled());

        auto *bar = f.child<QProgressBar>("prgBar1");
        QCOMPARE(bar->value(), 0);
        // Each countdown tick moves the bar on by one: two ticks give 2.
        fire(f.timer("tmrTijd2"));
        fire(f.timer("tmrTijd2"));
        QCOMPARE(bar->value(), 2);

        // Pick the right name with the keyboard, the way a screen reader user would.
        int right = 0;
        // The solution's index is found by option text and then checked directly; the model's
        // answer must follow the checked option.
        for (int i = 0; i < 4; ++i) {
            if (f.child<QRadioButton>(QStringLiteral("optNaam%1").arg(i))->text() == f.model().solution())
                right = i;
        }
        f.child<QRadioButton>(QStringLiteral("optNaam%1").arg(right))->setChecked(true);
        QCOMPARE(f.model().answer(), f.model().solution());

        QTest::mouseClick(f.child<QAbstractButton>("cmdControleer"), Qt::LeftButton);
        // The verdict stands on the board, the turn waiting on it: no box opens.
        QVERIFY(f.dialogs.shown.isEmpty());
        QCOMPARE(f.verdictTitle(), QStringLiteral("KLAAR !"));
        QVERIFY(!f.child<QWidget>("cmdControleer")->isEnabled());
        QVERIFY(!f.timer("tmrTijd2")->isActive() && !f.timer("tmrTijd")->isActive());
        QVERIFY(f.child<QWidget>("imgControle")->isVisible() && f.child<QWidget>("shpSmiley")->isVisible());
        // A right first answer scores 1, plays the Right effect and writes a score line that
        // starts with the place number and the name with its tags.
        QCOMPARE(f.child<QLabel>("lblScore")->text(), QLatin1String("1"));
        QCOMPARE(f.effects.played, QList<Effect>({Effect::Right}));
        QVERIFY(f.scores.lastLines().value(0).startsWith(QStringLiteral("1. <b>Anna</b>")));
        QCOMPARE(f.model().phase(), BoardModel::Phase::Judged);

        // The next turn begins on "OK".
        f.nextTurn();
        QVERIFY(f.timer("tmrGezichten")->isActive());
        QVERIFY(!f.child<QWidget>("fraSmiley")->isVisible());
        QVERIFY(!f.child<QWidget>("verdictPanel")->isVisible());
        QCOMPARE(f.child<QLabel>("lblScore")->text(), QStringLiteral("1"));
    }

    void theCountdownRunsOutAndJudgesTheFirstOption()
    {
        WindowFixture f;
        f.choice.valueFor[8] = 8;
        f.child<QAbstractButton>("cmdStarten")->click();
        fire(f.timer("tmrTijd"));
        // Ten ticks run the countdown out without any answer being given. The verdict then shows
        // the same title as after a right answer, the bar is back at 0 and no dialog opens.
        for (int i = 0; i < 10; ++i)
            fire(f.timer("tmrTijd2"));
        QCOMPARE(f.verdictTitle(), QStringLiteral("KLAAR !"));
        QCOMPARE(f.child<QProgressBar>("prgBar1")->value(), 0);
        QVERIFY(f.dialogs.shown.isEmpty());
    }

    void theSoundCheckBoxSilencesTheEffects()
    {
        WindowFixture f;
        f.child<QAbstractButton>("imgInstellen")->click();
        QVERIFY(f.child<QWidget>("fraInstellen3")->isVisible());
        // Clicking the checkbox turns the sound off, and cmdInstellen closes the settings panel.
        f.child<QAbstractButton>("chkGeluid")->click();
        f.child<QAbstractButton>("cmdInstellen")->click();
        QVERIFY(!f.child<QWidget>("fraInstellen3")->isVisible());
        f.child<QAbstractButton>("cmdStarten")->click();
        fire(f.timer("tmrTijd"));
        f.child<QAbstractButton>("cmdControleer")->click();
        // A judged turn with the sound off shows its verdict but plays no effect.
        QVERIFY(f.effects.played.isEmpty());
        QVERIFY(!f.verdictTitle().isEmpty());
    }

    void enterPressesStartOnlyOnce()
    {
        WindowFixture f;
        f.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.window));
        // Enter on the window starts the board; the drawn numbers are saved so that a second Enter
        // can be shown not to draw again.
        QTest::keyClick(f.window, Qt::Key_Return);
        QCOMPARE(f.model().phase(), BoardModel::Phase::Memorising);
        const std::vector<int> numbers = f.model().drawnNumbers();
        QTest::keyClick(f.window, Qt::Key_Return);
        QCOMPARE(f.model().drawnNumbers(), numbers);

        // When the question opens the keyboard is on the answers: Down and Enter answer it.
        f.memorise();
        // When the question opens, the first option has the focus, and Down moves the selection to
        // option 1.
        QCOMPARE(QApplication::focusWidget(), f.child<QWidget>("optNaam0"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(f.model().selectedOption(), 1);
        // A tune chosen on the way: the keyboard comes back to the answer it left.
        auto *choose = f.child<QAbstractButton>("imgMuziek2");
        // Opening and closing the music choice must give the focus back to optNaam1, so Enter
        // still answers the question.
        choose->setFocus(Qt::TabFocusReason);
        QTest::keyClick(choose, Qt::Key_Space);
        f.child<QAbstractButton>("cmdMuziekKeuze")->click();
        QCOMPARE(QApplication::focusWidget(), f.child<QWidget>("optNaam1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!f.verdictTitle().isEmpty());
    }

    // Escape closes the music choice as its "O.K." does, wherever the keyboard is in it; the
    // settings stay open (closing them starts the board over).
    void escapeClosesTheMusicChoiceOnly_data()
    {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<bool>("closes");
        QTest::newRow("music") << "imgMuziek2" << "fraMuziek" << true;
        QTest::newRow("settings") << "imgInstellen" << "fraInstellen3" << false;
    }

    void escapeClosesTheMusicChoiceOnly()
    {
        QFETCH(QString, icon);
        QFETCH(QString, panel);
        QFETCH(bool, closes);
        WindowFixture f;
        activate(f.window);
        auto *opener = f.child<QAbstractButton>(icon);
        opener->setFocus(Qt::TabFocusReason);
        // Space opens the panel and Tab moves the focus inside it, so Escape is pressed from a
        // control other than the opener.
        press(Qt::Key_Space);
        QVERIFY(f.child<QWidget>(panel)->isVisible());
        press(Qt::Key_Tab);
        press(Qt::Key_Escape);
        QCOMPARE(f.child<QWidget>(panel)->isVisible(), !closes);
        // Whether the panel closes or not, its opener stays enabled.
        QVERIFY(opener->isEnabled());
    }

    void theSixFaceBoardShowsSixPlacesInTwoRowsOfThree()
    {
        WindowFixture f(BoardConfig::sixFaces());
        QCOMPARE(f.window->objectName(), QStringLiteral("frmSmoeltjes2"));
        QCOMPARE(f.window->windowTitle(), QStringLiteral("   SMOELTJES  2"));
        f.child<QAbstractButton>("cmdStarten")->click();
        for (int i = 0; i < 6; ++i)
            QVERIFY(f.child<QLabel>(QStringLiteral("imgSmileyB%1").arg(i))->isVisible());
        // In reading order.
        const auto at = [&f](int i) { return f.child<QWidget>(QStringLiteral("imgSmileyB%1").arg(i))->pos(); };
        // Place i and place i + 3 share a column, the top row shares one height, and the second
        // row is lower.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(at(i + 3).x(), at(i).x());
            QCOMPARE(at(i).y(), at(0).y());
            QVERIFY(at(i + 3).y() > at(i).y());
        }
        QVERIFY(at(0).x() < at(1).x() && at(1).x() < at(2).x());
    }

    void theWindowManagersCloseIsRefusedAndTheTitleBarHasNoButtons_data()
    {
        QTest::addColumn<bool>("sixFaces");
        QTest::newRow("four faces") << false;
        QTest::newRow("six faces") << true;
    }
    void theWindowManagersCloseIsRefusedAndTheTitleBarHasNoButtons()
    {
        QFETCH(bool, sixFaces);
        WindowFixture f(sixFaces ? BoardConfig::sixFaces() : BoardConfig::fourFaces());
        // close() returns false because the close is refused, and the window stays visible.
        QVERIFY(!f.window->close());
        QVERIFY(f.window->isVisible());
        const Qt::WindowFlags flags = f.window->windowFlags();
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        for (Qt::WindowType hint : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                    Qt::WindowCloseButtonHint, Qt::WindowSystemMenuHint})
            QVERIFY2(!flags.testFlag(hint), qPrintable(QString::number(hint, 16)));
    }

    // Enter, Space and Escape in every phase of a turn, after a menu icon was clicked with the
    // mouse (or none): no key presses an icon again, and each does what the phase expects.
    void keysPressOnlyWhatThePhaseOffers_data()
    {
        QTest::addColumn<Phase>("phase");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("icon");
        const std::pair<const char *, Phase> phases[] = {{"before Starten", Phase::BeforeStart},
                                                         {"memorise", Phase::Memorise},
                                                         {"question", Phase::Question},
                                                         {"verdict", Phase::Verdict}};
        const std::pair<const char *, Qt::Key> keys[] = {
            {"Enter", Qt::Key_Return}, {"Space", Qt::Key_Space}, {"Escape", Qt::Key_Escape}};
        // 4 phases × 3 keys × 7 icon choices gives 84 combinations; the 6 verdict rows with a
        // covering icon are skipped, which leaves 78 rows.
        for (const auto &[phaseName, phase] : phases) {
            for (const auto &[keyName, key] : keys) {
                for (const QString &icon : QStringList{QString()} + menuIcons) {
                    // A panel's icon makes the turn wait: no answer is judged, so no verdict comes.
                    if (phase == Phase::Verdict && coversTheTurn(icon))
                        continue;
                    QTest::addRow("%s, %s, %s", phaseName, keyName, icon.isEmpty() ? "no icon" : qPrintable(icon))
                        << phase << key << icon;
                }
            }
        }
    }
    void keysPressOnlyWhatThePhaseOffers()
    {
        QFETCH(Phase, phase);
        QFETCH(Qt::Key, key);
        QFETCH(QString, icon);
        WindowFixture f;
        activate(f.window);
        // Counts clicks on any menu icon; the key under test must not cause any.
        int iconPresses = 0;
        for (const QString &name : menuIcons)
            QObject::connect(f.child<QAbstractButton>(name), &QAbstractButton::clicked, [&] { ++iconPresses; });

        // The way a child goes: Enter on "Starten", then the question comes.
        if (phase != Phase::BeforeStart)
            press(Qt::Key_Return);
        // Firing the memorise timer moves the turn on to the question.
        if (phase == Phase::Question || phase == Phase::Verdict)
            fire(f.timer("tmrTijd"));
        if (!icon.isEmpty())
            QTest::mouseClick(f.child<QWidget>(icon), Qt::LeftButton);
        // The window is activated again after the icon click, so that the keys reach the board.
        activate(f.window);
        // Resets the count, so that only what the key under test does is counted.
        iconPresses = 0;

        if (phase == Phase::Verdict) {
            // Enter answers; the verdict gives the keyboard to its "OK".
            press(Qt::Key_Return);
            QCOMPARE(f.model().phase(), BoardModel::Phase::Judged);
            QCOMPARE(QApplication::focusWidget(), f.child<QWidget>("cmdVerdictOK"));
        }
        // The state just before the key, used to tell whether the key started or redrew the board.
        const std::vector<int> drawn = f.model().drawnNumbers();
        const bool started = f.model().phase() != BoardModel::Phase::Waiting;

        press(key);

        QCOMPARE(iconPresses, 0);
        // No key, Escape included, may close the window.
        QVERIFY(f.window->isVisible());
        switch (phase) {
        case Phase::BeforeStart:
            // "Starten" has the keyboard: Enter and Space press it, Escape does nothing.
            QCOMPARE(f.model().phase() == BoardModel::Phase::Memorising, key != Qt::Key_Escape);
            QCOMPARE(f.child<QWidget>("cmdStarten")->isVisible(), key == Qt::Key_Escape);
            QVERIFY(!started);
            break;
        case Phase::Memorise:
            QCOMPARE(f.model().drawnNumbers(), drawn);
            QCOMPARE(f.model().phase(), BoardModel::Phase::Memorising);
            QVERIFY(f.dialogs.shown.isEmpty());
            break;
        case Phase::Question: {
            // Enter on an answer means "Juist ?", unless a panel makes the turn wait.
            const bool judged = key == Qt::Key_Return && !coversTheTurn(icon);
            QCOMPARE(f.verdictTitle().isEmpty(), !judged);
            QCOMPARE(f.model().phase(), judged ? BoardModel::Phase::Judged : BoardModel::Phase::Asking);
            break;
        }
        case Phase::Verdict:
            // Enter and Space mean "OK"; Escape leaves the verdict standing.
            QCOMPARE(f.model().phase(), key == Qt::Key_Escape ? BoardModel::Phase::Judged : BoardModel::Phase::Memorising);
            QCOMPARE(f.verdictTitle().isEmpty(), key != Qt::Key_Escape);
            break;
        }
    }

    void tabReachesEveryMenuIconWhichThenShowsItsRingAndTakesEnter()
    {
        WindowFixture f;
        activate(f.window);
        QStringList reached;
        // Up to 20 Tabs, stopping once all six icons have been reached; each icon is added only
        // the first time it gets the focus.
        for (int i = 0; i < 20 && reached.size() < menuIcons.size(); ++i) {
            press(Qt::Key_Tab);
            const QString name = QApplication::focusWidget()->objectName();
            if (menuIcons.contains(name) && !reached.contains(name))
                reached.append(name);
        }
        QCOMPARE(reached, menuIcons); // in the order they are seen

        auto *help = f.child<QAbstractButton>("imgHelp");
        f.window->setFocus(Qt::OtherFocusReason);
        // An image of the help icon without focus, taken to show that the focus ring changes how
        // it looks.
        const QImage plain = help->grab().toImage();
        while (QApplication::focusWidget() != help)
            press(Qt::Key_Tab);
        QVERIFY(help->grab().toImage() != plain);
        int presses = 0;
        QObject::connect(help, &QAbstractButton::clicked, [&] { ++presses; });
        // Enter and Space each click the focused icon once, so 2 clicks in all, and neither one
        // starts the board.
        press(Qt::Key_Return);
        press(Qt::Key_Space);
        QCOMPARE(presses, 2);
        QVERIFY(f.child<QWidget>("cmdStarten")->isVisible());
    }
};

// QTEST_MAIN provides main(), which runs every private slot of TestBoardWindow as a test.
QTEST_MAIN(TestBoardWindow)
#include "test_board_window.moc"
