/*
 * Checks that a whole game stays inside one full-screen, frameless GameSurface whose title follows
 * the page on show. It also checks that the chooser page counts photos again on window activation,
 * keeps the keyboard after the name box and switches full screen on F11. GameFixture uses the real
 * QtDialogs, so the boxes are OverlayBox and FaceChoiceBox widgets drawn in the game's window. The
 * tests answer them from zero-interval or single-shot timers that run while the flow waits on a
 * box. windowProblem inspects the top-level widgets after each step and returns any problem as
 * text. The lambdas collect these instead of failing at once, so one run reports every bad step.
 */
#include "app/AppFlow.h"
#include "app/FaceChoiceBox.h"
#include "app/InfoWindow.h"
#include "help/HelpWindow.h"
#include "scores/ScoresWindow.h"
#include "sound/EffectPlayer.h"
#include "sound/Music.h"
#include "speech/Speech.h"
#include "ui/Dialogs.h"
#include "ui/GameSurface.h"
#include "ui/OverlayBox.h"

#include "support/ManualClock.h"
#include "support/RecordingMusicPlayer.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <functional>

namespace {

// The leading spaces are part of the expected titles.
const QString chooserTitle = QStringLiteral("   SMOELTJES");
const QString infoTitle = QStringLiteral("   TOVERLAB - Uw partner in educatieve software");
const QString scoresTitle = QStringLiteral("  SMOELTJES  -  DE  TOP  10");
const QString endTitle = QStringLiteral("  SMOELTJES");

// The real boxes, drawn in the game's window, and a program folder of its own.
struct GameFixture
{
    GameFixture()
        : music(player, [](const QString &file) { return file; })
    {
        const QString shipped = QStringLiteral(SMOELTJES_RUNTIME_DIR);
        // Beeld is linked to the shipped pictures, while Data is a real folder holding only a copy
        // of Help.txt for the help window, so anything written to Data stays in the temporary
        // folder.
        QFile::link(shipped + QStringLiteral("/Beeld"), dir.filePath(QStringLiteral("Beeld")));
        QDir(dir.path()).mkdir(QStringLiteral("Data"));
        QFile::copy(shipped + QStringLiteral("/Data/Help.txt"), dir.filePath(QStringLiteral("Data/Help.txt")));
        flow = std::make_unique<AppFlow>(AppFlow::Services{AppPaths(dir.path()), dialogs, effects, music, speech,
                                                                 dir.filePath(QStringLiteral("Fotos")), clock});
    }

    QTemporaryDir dir;
    QtDialogs dialogs;
    SilentEffectPlayer effects;
    SilentSpeech speech;
    ManualClock clock;
    RecordingPlayer player;
    Music music;
    std::unique_ptr<AppFlow> flow;
};

// What is wrong with the screen now: anything but the game's one window, full screen and without
// a frame, with `title` (the splash may still be up at the start). Empty when all is well.
QString windowProblem(AppFlow &flow, const QString &title, bool splashMayShow = false)
{
    // Every visible top-level widget counts, except the splash when splashMayShow is set. Anything
    // other than exactly the surface is reported by class and object name.
    QList<QWidget *> shown;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && !(splashMayShow && window == flow.splash()))
            shown.append(window);
    }
    if (shown.size() != 1 || shown.first() != flow.surface()) {
        QStringList names;
        for (QWidget *window : shown)
            names.append(window->metaObject()->className() + QStringLiteral(" ") + window->objectName());
        return QStringLiteral("windows shown: ") + names.join(QStringLiteral(", "));
    }
    GameSurface *surface = flow.surface();
    if (!surface->isFullScreen())
        return QStringLiteral("not full screen");
    // Full screen, a window manager draws no frame; none is asked for either.
    if (!surface->windowHandle() || !surface->windowHandle()->frameMargins().isNull())
        return QStringLiteral("a frame around the window");
    if (surface->windowTitle() != title)
        return QStringLiteral("title \"%1\", not \"%2\"").arg(surface->windowTitle(), title);
    return {};
}

// Answers each box as it opens, in the order given, after looking at the screen around it.
class BoxScript : public QObject
{
public:
    using Step = std::function<void(OverlayBox *)>;

    // The zero-interval timer checks on each pass of the event loop for a visible waiting box. The
    // next step runs once per new box. m_last keeps a box that stays visible from being answered
    // twice. Because it is a QPointer it turns null when that box is deleted, so a new box at the
    // same address is still taken as new. Boxes that come after the last step are left alone.
    explicit BoxScript(QList<Step> steps)
        : m_steps(std::move(steps))
    {
        m_poll.setInterval(0);
        connect(&m_poll, &QTimer::timeout, this, [this] {
            OverlayBox *box = OverlayBox::waiting();
            if (!box || !box->isVisible() || box == m_last || m_steps.isEmpty())
                return;
            m_last = box;
            m_steps.takeFirst()(box);
        });
        m_poll.start();
    }
    bool done() const { return m_steps.isEmpty(); }

private:
    QTimer m_poll;
    QList<Step> m_steps;
    QPointer<OverlayBox> m_last;
};

} // namespace

class TestGameWindow : public QObject
{
    Q_OBJECT

private slots:
    // From the name box to the end screen, with help, info, the panels and the closing question on
    // the way: one window all through, full screen, its title the page's.
    void aWholeGameRunsInOneFullScreenWindow()
    {
        GameFixture f;
        AppFlow &flow = *f.flow;
        QStringList problems;
        // Each step's problem is stored under its name, so the test goes on and lists all of them
        // at the end.
        auto look = [&](const char *step, const QString &title, bool splashMayShow = false) {
            const QString problem = windowProblem(flow, title, splashMayShow);
            if (!problem.isEmpty())
                problems.append(QLatin1String(step) + QStringLiteral(": ") + problem);
        };
        auto boardTitle = [&] { return flow.board()->windowTitle(); };
        QStringList boxes;

        // The name box must hold the keyboard and gets "Anna" plus Return. The closing question
        // must find the turn covered, and Yes leads to the top ten.
        BoxScript script({
            [&](OverlayBox *box) {
                boxes.append(box->title());
                look("name box", chooserTitle, true);
                if (!box->isAncestorOf(flow.surface()->focusWidget()))
                    problems.append(QStringLiteral("name box: the keyboard is not in it"));
                QTest::keyClicks(box->field(), QStringLiteral("Anna"));
                QTest::keyClick(box->field(), Qt::Key_Return);
            },
            [&](OverlayBox *box) {
                boxes.append(box->title());
                look("closing question", boardTitle());
                if (!flow.board()->model().covered())
                    problems.append(QStringLiteral("closing question: the turn goes on"));
                box->button(OverlayBox::Answer::Yes)->click();
            },
        });

        // A new player is offered the drawn faces for their button; this one skips them.
        QTimer faceChoice;
        faceChoice.setInterval(0);
        QObject::connect(&faceChoice, &QTimer::timeout, &faceChoice, [&] {
            FaceChoiceBox *box = FaceChoiceBox::waiting();
            if (!box || !box->isVisible())
                return;
            boxes.append(box->accessibleName());
            look("face choice", chooserTitle, true);
            box->skipButton()->click();
        });
        faceChoice.start();

        flow.start();
        QVERIFY(flow.splash()->isVisible());
        // Firing the splash timer runs the startup, and both pollers answer their boxes inside it.
        fire(flow.splash()->findChild<QTimer *>(QStringLiteral("Timer1")));
        faceChoice.stop();
        QCOMPARE(flow.session().spelerNaam, QStringLiteral("Anna"));
        // Windows closed with deleteLater are deleted here, so they no longer show up among the
        // top-level widgets checked by look.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        look("chooser", chooserTitle);

        flow.chooser()->findChild<QAbstractButton *>(QStringLiteral("opt2"))->click();
        flow.chooser()->findChild<QAbstractButton *>(QStringLiteral("cmdEinde"))->click();
        BoardWindow *board = flow.board();
        QVERIFY(board && board->isVisible());
        // The board is not a window of its own but the surface's page.
        QCOMPARE(flow.surface()->page(), static_cast<QWidget *>(board));
        look("board", boardTitle());
        // The scrolling caption: each step of it is the window's.
        const QString before = boardTitle();
        // One tick of the caption timer must change the title, and the window must show the new
        // one.
        fire(board->findChild<QTimer *>(QStringLiteral("tmrTitel")));
        QVERIFY(boardTitle() != before);
        look("board, caption scrolled", boardTitle());

        auto button = [board](const char *name) { return board->findChild<QAbstractButton *>(QLatin1String(name)); };
        button("cmdStarten")->click();
        // The help window covers the turn but stays within the one surface.
        button("imgHelp")->click();
        QCOMPARE(flow.helpWindows().openWindows().size(), 1);
        QVERIFY(board->model().covered());
        look("help", boardTitle());
        flow.helpWindows().openWindows().first()->closeWindow();

        button("imgInfo")->click();
        auto *info = flow.surface()->findChild<InfoWindow *>(QStringLiteral("frmGebruik"));
        QVERIFY(info && info->isVisible());
        QVERIFY(board->model().covered());
        look("info", infoTitle);
        // The info page must have its close button focused, so Enter closes it.
        if (flow.surface()->focusWidget() != info->findChild<QWidget *>(QStringLiteral("cmdSluit")))
            problems.append(QStringLiteral("info: the keyboard is not on its button, Enter would open a link"));
        info->findChild<QAbstractButton *>(QStringLiteral("cmdSluit"))->click();
        look("board after info", boardTitle());

        // The settings and music panels each cover the board; the two clicks after the loop close
        // them and must leave the turn uncovered.
        for (const char *panel : {"imgInstellen", "imgMuziek2"}) {
            button(panel)->click();
            QVERIFY(board->model().covered());
            look(panel, boardTitle());
        }
        button("cmdMuziekKeuze")->click();
        button("cmdInstellen")->click();
        QVERIFY(!board->model().covered());

        // One turn, answered right; its verdict is shown on the board itself, not in a box.
        fire(board->findChild<QTimer *>(QStringLiteral("tmrGezichten")));
        // Each step advances the manual clock by the longest name-caller step before firing, so no
        // wait is cut short; 100 steps cap a timer that never stops.
        for (int step = 0; board->findChild<QTimer *>(QStringLiteral("tmrNamen"))->isActive() && step < 100; ++step) {
            f.clock.advance(NameCaller::longestStepMilliseconds);
            fire(board->findChild<QTimer *>(QStringLiteral("tmrNamen")));
        }
        fire(board->findChild<QTimer *>(QStringLiteral("tmrTijd")));
        // The option whose caption equals the solution is clicked, so the turn is answered right.
        for (int i = 0; i < BoardModel::optionCount; ++i) {
            auto *option = board->findChild<QRadioButton *>(QStringLiteral("optNaam%1").arg(i));
            if (option->text() == board->model().solution())
                option->click();
        }
        button("cmdControleer")->click();
        QVERIFY(board->findChild<QWidget *>(QStringLiteral("verdictPanel"))->isVisible());
        look("verdict", boardTitle());
        button("cmdVerdictOK")->click();
        look("after the turn", boardTitle());

        QSignalSpy finished(&flow, &AppFlow::finished);
        // The scripted Yes sends the close to the top ten; its Sluiten opens the end screen, and
        // the end screen's timer must emit finished once.
        button("imgSluiten")->click();
        QVERIFY(flow.scoresWindow() && flow.scoresWindow()->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        look("top 10", scoresTitle);
        flow.scoresWindow()->findChild<QAbstractButton *>(QStringLiteral("cmdSluiten"))->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(flow.endWindow() && flow.endWindow()->isVisible());
        look("end screen", endTitle);
        fire(flow.endWindow()->findChild<QTimer *>(QStringLiteral("Timer1")));
        QCOMPARE(finished.size(), 1);

        // Exactly three boxes in this order: name, face choice, closing question.
        QVERIFY(script.done());
        QCOMPARE(boxes.size(), 3);
        QCOMPARE(boxes.at(1), QStringLiteral("KIES JE GEZICHTJE"));
        QCOMPARE(boxes.first(), QStringLiteral("JE NAAM IS ..."));
        QCOMPARE(boxes.last(), QStringLiteral("EINDE VAN 'SMOELTJES'."));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // Back from the file manager the chooser, a page in the game's window, counts the photos again.
    void theChooserCountsThePhotosAgainWhenTheWindowComesBack()
    {
        GameFixture f;
        // Cancel on the name box leaves the chooser on the default Fotos folder.
        QTimer::singleShot(0, [] { OverlayBox::waiting()->answer(OverlayBox::Answer::Cancel); });
        f.flow->runStartupSequence();
        auto *count = f.flow->chooser()->findChild<QLabel *>(QStringLiteral("lblFotos"));
        const QString before = count->text();
        QDir().mkpath(f.dir.filePath(QStringLiteral("Fotos")));
        // Even an empty file named .jpg must change the count once the window is active again.
        QFile photo(f.dir.filePath(QStringLiteral("Fotos/Leeg.jpg")));
        QVERIFY(photo.open(QIODevice::WriteOnly));
        photo.close();
        QEvent activate(QEvent::WindowActivate);
        // The WindowActivate event is sent straight to the surface, standing in for the return
        // from another program.
        QApplication::sendEvent(f.flow->surface(), &activate);
        QVERIFY(count->text() != before);
    }

    // A name typed and Enter: the next key lands in the chooser under the box, no Tab needed first.
    void theChooserHasTheKeyboardWhenTheNameBoxCloses()
    {
        GameFixture f;
        // The check runs while the name box waits. The surface must be active and the keyboard
        // inside the box; Ok then closes it.
        QTimer::singleShot(0, [&f] {
            GameSurface *surface = f.flow->surface();
            surface->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(surface));
            QVERIFY(QApplication::focusWidget() && OverlayBox::waiting()->isAncestorOf(QApplication::focusWidget()));
            OverlayBox::waiting()->answer(OverlayBox::Answer::Ok);
        });
        f.flow->runStartupSequence();
        QWidget *focus = QApplication::focusWidget();
        // Focus must end on a visible widget inside the chooser, with no Tab pressed.
        QVERIFY2(focus && f.flow->chooser()->isAncestorOf(focus) && focus->isVisible(),
                 qPrintable(focus ? focus->objectName() : QStringLiteral("nothing")));
    }

    // A parent's F11: full screen and a window of the same content, and back.
    void f11SwitchesBetweenFullScreenAndAWindow()
    {
        GameFixture f;
        QTimer::singleShot(0, [] { OverlayBox::waiting()->answer(OverlayBox::Answer::Cancel); });
        f.flow->runStartupSequence();
        GameSurface *surface = f.flow->surface();
        surface->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(surface));
        QVERIFY(surface->isFullScreen());
        QWidget *page = surface->page();
        QCOMPARE(page, static_cast<QWidget *>(f.flow->chooser()));

        // F11 is sent to whatever has focus, so the surface must catch it from any child.
        // Windowed, the same page must stay and fit inside the surface.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
        QVERIFY(!surface->isFullScreen());
        QVERIFY(surface->isVisible());
        QCOMPARE(surface->page(), page);
        QVERIFY(surface->rect().contains(page->geometry()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
        QVERIFY(surface->isFullScreen());
        QCOMPARE(surface->page(), page);
    }
};

QTEST_MAIN(TestGameWindow)
#include "test_game_window.moc"
