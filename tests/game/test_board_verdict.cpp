/*
 * Checks the verdict that stands on the board after a judged turn, on the four-face and six-face
 * boards and for a right answer, a wrong one and a countdown that runs out. Each test builds a
 * VerdictFixture, which opens the board with recorded speech and its settings in a temporary
 * folder. It then drives a turn through judge() and inspects named children, timers, the recorded
 * speech and the model's phase. The tests cover the asked face with its frame, mark and points,
 * the bubble's text, layout and keyboard focus, the face's movement, what may start the next turn,
 * and how the whole verdict scales when the window is resized.
 */
#include "game/AnswerMessage.h"
#include "game/ShownName.h"
#include "game/VerdictMotion.h"
#include "ui/Picture.h"

#include "support/BoardFixture.h"
#include "support/HeldKey.h"
#include "support/RecordingSpeech.h"

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// How judge() ends a turn; Wrong and TimeOut both leave a name other than the solution checked.
enum class Ending { Right, Wrong, TimeOut };

// A board window over the shipped pictures whose speech is recorded, its settings (speech on, the
// usual tempo) in a folder of its own.
struct VerdictFixture : BoardWindowFixture<RecordingSpeech>
{
    // Defaults to the four-face board; tests pass sixFaces() to run the same checks on the larger
    // layout.
    explicit VerdictFixture(BoardConfig config = BoardConfig::fourFaces())
        : BoardWindowFixture(QStringLiteral(SMOELTJES_RUNTIME_DIR))
    {
        // Settings go to the fixture's own temporary folder, so settings stored by one test cannot
        // reach another.
        Opening how;
        how.settingsFolder = settingsDir.path();
        open(config, how);
        // A fixed starting size, so the positions and overlaps measured below do not depend on the
        // platform's default window size.
        window->resize(1280, 1024);
    }
    // QTemporaryDir removes its folder by default when the fixture is destroyed.
    QTemporaryDir settingsDir;

    // Starts a turn and ends it as asked: the right name or another one with "Juist ?", or the
    // countdown running out on another name.
    void judge(Ending ending)
    {
        // Some tests start and memorise the turn themselves before calling judge(), so Starten is
        // pressed only while the board still waits.
        if (model().phase() == BoardModel::Phase::Waiting)
            child<QAbstractButton>("cmdStarten")->click();
        memorise();
        // An option is checked exactly when "caption equals solution" agrees with "ending is
        // Right". For Wrong and TimeOut every option that is not the solution is set checked in
        // turn. Example: with the solution at index 2 of four, Wrong sets 0, then 1, then 3.
        for (int i = 0; i < BoardModel::optionCount; ++i)
            if ((model().optionCaption(i) == model().solution()) == (ending == Ending::Right))
                child<QRadioButton>(QStringLiteral("optNaam%1").arg(i))->setChecked(true);
        if (ending == Ending::TimeOut) {
            // Firing the countdown timer countdownMaximum times lets the time run out without any
            // click on Juist ?.
            for (int tick = 0; tick < BoardModel::countdownMaximum; ++tick)
                fire(timer("tmrTijd2"));
        } else {
            child<QAbstractButton>("cmdControleer")->click();
        }
    }
    // The child's rectangle in window coordinates, so widgets with different parents can be
    // compared for overlap and containment.
    QRect inBoard(const char *name) const
    {
        const QWidget *widget = child(QLatin1String(name));
        return QRect(widget->mapTo(window, QPoint()), widget->size());
    }
    // The animation behind the face's movement; tests pause it and seek in it to look at positions
    // part-way through.
    QAbstractAnimation *motion() const { return child<VerdictMotion>("verdictMotion")->animation(); }
};

// Keyboard tests need the window active, so that key events reach its focus widget.
void activate(QWidget *window)
{
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

} // namespace

class TestBoardVerdict : public QObject
{
    Q_OBJECT

private slots:
    // Six rows: each board size with each of the three endings.
    void theVerdictStandsOnTheBoardBesideTheAskedFace_data()
    {
        QTest::addColumn<bool>("sixFaces");
        QTest::addColumn<Ending>("ending");
        for (const bool six : {false, true})
            for (const auto &[ending, name] : {std::pair{Ending::Right, "right"}, std::pair{Ending::Wrong, "wrong"},
                                               std::pair{Ending::TimeOut, "time-out"}})
                QTest::addRow("%d faces, %s", six ? 6 : 4, name) << six << ending;
    }
    void theVerdictStandsOnTheBoardBesideTheAskedFace()
    {
        QFETCH(bool, sixFaces);
        QFETCH(Ending, ending);
        VerdictFixture f(sixFaces ? BoardConfig::sixFaces() : BoardConfig::fourFaces());
        f.judge(ending);
        const bool right = ending == Ending::Right;
        const QString solution = f.model().solution();
        const AnswerMessage message = AnswerMessage::of(right, solution);
        // The label and the accessible description are compared with the message text after its
        // "\r\n" line breaks are turned into "\n".
        const QString text = QString(message.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

        QCOMPARE(f.model().phase(), BoardModel::Phase::Judged);
        // No separate dialog is shown; the verdict appears only on the board.
        QVERIFY(f.dialogs.shown.isEmpty());
        // The asked face, its frame in the verdict's colour and its mark.
        auto *face = f.child<QLabel>("imgSmiley");
        QVERIFY(face->isVisible() && !face->pixmap().isNull());
        QVERIFY(f.child<QWidget>("shpSmiley")->isVisible());
        // The frame's style sheet holds one colour for a right answer and another for a wrong
        // answer or a time-out.
        QVERIFY(f.child<QWidget>("shpSmiley")->styleSheet().contains(right ? "#008000" : "#ff0000"));
        auto *mark = f.child<QLabel>("imgControle");
        QVERIFY(mark->isVisible());
        // The mark is compared image to image with the stored picture for this verdict.
        QCOMPARE(mark->pixmap().toImage(), storedPicture(right ? "goed" : "fout").toImage());
        // The bubble with the designed title and text, and the right name large.
        auto *verdict = f.child<QWidget>("verdictPanel");
        QVERIFY(verdict->isVisible());
        QCOMPARE(f.child<QLabel>("lblVerdictTitle")->text(), message.title);
        QCOMPARE(f.child<QLabel>("lblVerdictText")->text(), text);
        auto *name = f.child<QLabel>("lblVerdictName");
        QCOMPARE(name->text(), shownName(solution));
        // Plain text format shows the name exactly as written, even if it contains markup.
        QCOMPARE(name->textFormat(), Qt::PlainText);
        // The name must be more than one and a half times the point size of the body text.
        QVERIFY(name->font().pointSizeF() > 1.5 * f.child<QLabel>("lblVerdictText")->font().pointSizeF());
        QCOMPARE(verdict->accessibleName(), message.title);
        QCOMPARE(verdict->accessibleDescription(), text);
        // The points are shown.
        QVERIFY(f.child<QWidget>("lblScore")->isVisible());
        // After a first turn the score is 1 if it was right and 0 if it was wrong or timed out.
        QCOMPARE(f.child<QLabel>("lblScore")->text(), QString::number(right ? 1 : 0));
        // Nothing of it lies over the face, its frame, its mark or the points.
        const QRect bubble = f.inBoard("verdictPanel");
        // The bubble must not overlap any of these widgets; the widget's name is the failure
        // message, so a failing overlap says which one.
        for (const char *kept : {"shpSmiley", "imgSmiley", "imgControle", "lbl1", "lblScore"})
            QVERIFY2(!bubble.intersects(f.inBoard(kept)), kept);
        QVERIFY(f.window->rect().contains(bubble));
        // "OK" has the keyboard; the verdict is said as it shows, and goes on being said.
        auto *ok = f.child<QAbstractButton>("cmdVerdictOK");
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        // "OK" holds the focus, so Enter and Space go to it without a Tab.
        QCOMPARE(f.window->focusWidget(), ok);
        const QStringList said = f.speech.said();
        // The last spoken line must start with the phrase for right or the phrase for wrong; on
        // failure everything said is printed, joined by bars.
        QVERIFY2(!said.isEmpty() && said.last().startsWith(right ? "Goed zo! Dat was " : "Jammer, het was "),
                 qPrintable(said.join(" | ")));
        // The recorded speech still counts as speaking when these checks run.
        QVERIFY(f.speech.speakingNow);
        // The turn waits for the player.
        QVERIFY(!f.timer("tmrTijd")->isActive() && !f.timer("tmrTijd2")->isActive());
        QVERIFY(!f.timer("tmrGezichten")->isActive());
    }

    void aRightFaceBouncesAmongStarsAWrongOneSwaysAndBothComeHome_data()
    {
        QTest::addColumn<bool>("right");
        QTest::newRow("right") << true;
        QTest::newRow("wrong") << false;
    }
    void aRightFaceBouncesAmongStarsAWrongOneSwaysAndBothComeHome()
    {
        QFETCH(bool, right);
        VerdictFixture f;
        f.child<QAbstractButton>("cmdStarten")->click();
        f.memorise();
        // The face's resting position, taken after memorising, which is where the verdict's
        // movement starts and must end.
        const QPoint home = f.child<QWidget>("imgSmiley")->pos();
        f.judge(right ? Ending::Right : Ending::Wrong);
        QAbstractAnimation *motion = f.motion();
        QCOMPARE(motion->state(), QAbstractAnimation::Running);
        // The movement lasts between 600 and 1500 milliseconds.
        QVERIFY(motion->totalDuration() >= 600 && motion->totalDuration() <= 1500);
        auto *face = f.child<QWidget>("imgSmiley");
        auto *stars = f.child<QWidget>("verdictStars");

        motion->pause();
        // Pausing and seeking to a quarter of the duration gives a fixed frame part-way through;
        // for example, a 1000 ms movement is inspected at 250 ms.
        motion->setCurrentTime(motion->totalDuration() / 4);
        if (right) {
            // A right answer moves the face up only, and a wrong one moves it sideways only.
            QVERIFY(face->y() < home.y());
            QCOMPARE(face->x(), home.x());
        } else {
            QVERIFY(face->x() != home.x());
            QCOMPARE(face->y(), home.y());
        }
        // Soft: never further than a fraction of the face.
        QVERIFY((face->pos() - home).manhattanLength() < face->height() / 5);
        QCOMPARE(stars->isVisible(), right);

        // Seeking to the end finishes the animation, which must stop it, put the face back home
        // and hide the stars.
        motion->setCurrentTime(motion->totalDuration());
        QCOMPARE(motion->state(), QAbstractAnimation::Stopped);
        QCOMPARE(face->pos(), home);
        QVERIFY(!stars->isVisible());
    }

    // Five ways with a fresh key, then Enter and Space each held down, once with the marked flag
    // set and once without.
    void theNextTurnStartsOnOkEnterOrSpaceAndNotOnAHeldKey_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("marked");
        QTest::newRow("OK clicked") << "OK" << false << false;
        QTest::newRow("Enter") << "Enter" << false << false;
        QTest::newRow("Space") << "Space" << false << false;
        QTest::newRow("Enter on the board") << "Enter on the board" << false << false;
        QTest::newRow("Space on the board") << "Space on the board" << false << false;
        for (const bool marked : {true, false}) {
            QTest::addRow("Enter held, %s", marked ? "marked" : "unmarked") << "Enter" << true << marked;
            QTest::addRow("Space held, %s", marked ? "marked" : "unmarked") << "Space" << true << marked;
        }
    }
    void theNextTurnStartsOnOkEnterOrSpaceAndNotOnAHeldKey()
    {
        QFETCH(QString, way);
        QFETCH(bool, held);
        QFETCH(bool, marked);
        VerdictFixture f;
        activate(f.window);
        f.child<QAbstractButton>("cmdStarten")->click();
        f.memorise();
        // Answered with the key itself, which then stays down: its repeats must not skip the verdict.
        const Qt::Key key = way.startsWith("Space") ? Qt::Key_Space : Qt::Key_Return;
        QWidget *check = f.child("cmdControleer");
        check->setFocus(Qt::TabFocusReason);
        QTest::keyPress(check, key);
        if (key == Qt::Key_Space)
            QTest::keyRelease(check, key);
        QCOMPARE(f.model().phase(), BoardModel::Phase::Judged);
        auto *ok = f.child<QAbstractButton>("cmdVerdictOK");
        QCOMPARE(QApplication::focusWidget(), ok);
        const QPoint home = f.child<QWidget>("imgSmiley")->pos();
        // The movement is frozen part-way, so the next turn must put the face back home from a
        // moved position.
        f.motion()->pause();
        f.motion()->setCurrentTime(f.motion()->totalDuration() / 4);

        QWidget *target = ok;
        // The "on the board" rows take the focus away from OK and send the key to the window
        // itself.
        if (way.endsWith("on the board")) {
            f.window->setFocus(Qt::OtherFocusReason);
            target = f.window;
        }
        // While the key is held, its repeats must leave the verdict standing; only a fresh click
        // after the release may move on.
        if (held) {
            holdKey(target, key, keyText(key), marked);
            QCOMPARE(f.model().phase(), BoardModel::Phase::Judged);
            QVERIFY(f.child<QWidget>("verdictPanel")->isVisible());
            QTest::keyRelease(target, key);
        }
        if (way == "OK")
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            QTest::keyClick(target, key);

        // The next turn has begun. The phase is memorising, the bubble is hidden, the face timer
        // runs, the face is home despite the paused movement, and the speech has stopped.
        QCOMPARE(f.model().phase(), BoardModel::Phase::Memorising);
        QVERIFY(!f.child<QWidget>("verdictPanel")->isVisible());
        QVERIFY(f.timer("tmrGezichten")->isActive());
        QCOMPARE(f.child<QWidget>("imgSmiley")->pos(), home);
        QVERIFY(f.speech.said().size() > 0 && !f.speech.speakingNow);
    }

    void whileSomethingCoversTheBoardTheVerdictWaits()
    {
        VerdictFixture f;
        activate(f.window);
        f.judge(Ending::Wrong);
        QObject cover;
        // While a cover is registered, neither nextTurn nor Enter or Space on OK may leave the
        // verdict; once it is removed, nextTurn goes on to memorising.
        f.window->setCoveredBy(&cover, true);
        f.nextTurn();
        QTest::keyClick(f.child("cmdVerdictOK"), Qt::Key_Return);
        QTest::keyClick(f.child("cmdVerdictOK"), Qt::Key_Space);
        QCOMPARE(f.model().phase(), BoardModel::Phase::Judged);
        QVERIFY(f.child<QWidget>("verdictPanel")->isVisible());
        f.window->setCoveredBy(&cover, false);
        f.nextTurn();
        QCOMPARE(f.model().phase(), BoardModel::Phase::Memorising);
    }

    // The bubble keeps beside the face at every size, in type that grows with the board.
    void theVerdictFollowsTheBoardsSize_data()
    {
        QTest::addColumn<bool>("sixFaces");
        QTest::addColumn<QSize>("size");
        for (const bool six : {false, true})
            for (const QSize size : {QSize(1280, 1024), QSize(1920, 1080), QSize(3840, 2160)})
                QTest::addRow("%d faces, %dx%d", six ? 6 : 4, size.width(), size.height()) << six << size;
    }
    void theVerdictFollowsTheBoardsSize()
    {
        QFETCH(bool, sixFaces);
        QFETCH(QSize, size);
        VerdictFixture f(sixFaces ? BoardConfig::sixFaces() : BoardConfig::fourFaces());
        // The verdict is laid out first at 801 by 559, the size the scale factor below is measured
        // against.
        f.window->resize(801, 559);
        f.judge(Ending::Right);
        // The name's point size at the base size, which the resized size must match after scaling.
        const qreal designPoints = f.child<QLabel>("lblVerdictName")->font().pointSizeF();
        // Resized in the middle of the movement: the face goes to its new place, not its old one.
        f.motion()->pause();
        f.motion()->setCurrentTime(f.motion()->totalDuration() / 4);
        f.window->resize(size);

        // The factor is the smaller of the two ratios; for 1920 by 1080 that is min(2.397, 1.932)
        // = 1.932.
        const qreal factor = std::min(size.width() / 801.0, size.height() / 559.0);
        auto *face = f.child<QWidget>("imgSmiley");
        // The face goes to its scaled home even though the movement is paused; at factor 1.932, 24
        // and 40 round to 46 and 77.
        QCOMPARE(face->pos(), QPoint(qRound(24 * factor), qRound(40 * factor)));
        const QRect bubble = f.inBoard("verdictPanel");
        QVERIFY(f.window->rect().contains(bubble));
        for (const char *kept : {"shpSmiley", "imgControle", "lbl1", "lblScore"})
            QVERIFY2(!bubble.intersects(f.inBoard(kept)), kept);
        // The bubble starts at or right of the frame's right edge, so it stands beside the face.
        QVERIFY(bubble.left() >= f.inBoard("shpSmiley").right());
        // The name's size follows the factor to within a hundredth of a point.
        QVERIFY(std::abs(f.child<QLabel>("lblVerdictName")->font().pointSizeF() - designPoints * factor) < 0.01);
        // Everything in the bubble is inside it, "OK" whole and as large as designed.
        for (const char *inside : {"lblVerdictTitle", "lblVerdictName", "lblVerdictText", "cmdVerdictOK"})
            QVERIFY2(bubble.contains(f.inBoard(inside)), inside);
        auto *text = f.child<QLabel>("lblVerdictText");
        // The text label is at least as tall as its wrapped text needs, so no line is cut off.
        QVERIFY(text->height() >= text->heightForWidth(text->width()));
        // OK keeps its scaled height; at factor 1.932 the minimum is 56 × 1.932, rounded to 108
        // pixels.
        QVERIFY(f.child<QWidget>("cmdVerdictOK")->height() >= qRound(56 * factor));
    }
};

// QTEST_MAIN provides main(), which creates the application and runs every private slot as a test.
QTEST_MAIN(TestBoardVerdict)
#include "test_board_verdict.moc"
