/*
 * Tests how a game ends through AppFlow: the yes/no question behind the board's close button, the
 * top-ten scores window and its ten formatted lines, and the end screen with its greeting, its
 * text layout and the timer that emits finished. ClosingFixture fills a temporary program folder
 * with copies of the shipped pictures and, if given, a score file. It then builds AppFlow on
 * scripted dialogs and silent sound and runs the startup sequence with one queued name. Each test
 * then opens the board, the scores or the end screen itself. An answer must be queued on
 * ScriptedDialogs before the click that asks the question.
 */
#include "app/AppFlow.h"
#include "sound/EffectPlayer.h"
#include "speech/Speech.h"
#include "sound/Music.h"

#include "support/RecordingMusicPlayer.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A program folder of its own: the shipped pictures and a score list the test writes.
struct ClosingFixture
{
    // With an empty scoreFile no Data/scores1.dat is written, so the flow starts without a score
    // file; name is queued as the answer to the name box.
    explicit ClosingFixture(const QByteArray &scoreFile = {}, const QString &name = QStringLiteral("Anna"))
        : music(player, [](const QString &file) { return file; })
    {
        const QString shipped = QStringLiteral(SMOELTJES_RUNTIME_DIR);
        QDir().mkpath(dir.filePath(QStringLiteral("Beeld")));
        QDir().mkpath(dir.filePath(QStringLiteral("Data")));
        // The pictures are copied, not linked, so a test can delete one (SM2.gif below) without
        // touching the shipped folder.
        for (const QString &file : QDir(shipped + QStringLiteral("/Beeld")).entryList(QDir::Files))
            QFile::copy(shipped + QStringLiteral("/Beeld/") + file, dir.filePath(QStringLiteral("Beeld/") + file));
        if (!scoreFile.isEmpty()) {
            QFile file(dir.filePath(QStringLiteral("Data/scores1.dat")));
            file.open(QIODevice::WriteOnly);
            file.write(scoreFile);
        }
        flow = std::make_unique<AppFlow>(AppFlow::Services{AppPaths(dir.path()), dialogs, effects, music, speech,
                                                                 dir.filePath(QStringLiteral("Fotos"))});
        // The name is queued after the flow is built but before the startup sequence, so the name
        // box that sequence opens takes it.
        dialogs.names = {name};
        flow->runStartupSequence();
    }

    BoardWindow *openBoard(int faces)
    {
        flow->openBoard(faces);
        return flow->board();
    }
    // Plays one turn on the model directly: nextTurn dismisses the previous verdict,
    // memoriseTimeEnded ends the looking phase, then each option whose match with the solution
    // equals right is selected before checkAnswer. The loop assumes four options.
    void answer(bool right)
    {
        BoardModel &model = flow->board()->model();
        // "OK" on the verdict of the answer before.
        model.nextTurn();
        model.memoriseTimeEnded();
        for (int i = 0; i < 4; ++i) {
            if ((model.optionCaption(i) == model.solution()) == right)
                model.selectOption(i);
        }
        model.checkAnswer();
    }
    void clickClose()
    {
        flow->board()->findChild<QAbstractButton *>(QStringLiteral("imgSluiten"))->click();
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    SilentEffectPlayer effects;
    SilentSpeech speech;
    RecordingPlayer player;
    Music music;
    std::unique_ptr<AppFlow> flow;
};

// Expected text of an unused slot: the number, then ". " for one digit or "." for 10 so the name
// column starts at the same place, 25 spaces for the empty name and zero in both columns. Slot 3
// gives "3. " plus 25 spaces plus "  0    0".
QString emptyLine(int slot)
{
    return QString::number(slot) + (slot < 10 ? QStringLiteral(". ") : QStringLiteral(".")) + QString(25, ' ')
        + QStringLiteral("  0    0");
}

} // namespace

class TestClosingFlow : public QObject
{
    Q_OBJECT

private slots:
    // No scores window is opened on "No". The board is removed later, so a QPointer is used and
    // QTRY_VERIFY keeps the event loop running until it turns null.
    void noGoesStraightToTheEndScreenAndTheBoardCloses()
    {
        ClosingFixture f;
        QPointer<BoardWindow> board = f.openBoard(4);
        f.dialogs.yesNoAnswers = {false};
        f.clickClose();
        const ScriptedDialogs::Box question = f.dialogs.shown.last();
        QCOMPARE(question.title, QStringLiteral("EINDE VAN 'SMOELTJES'."));
        QCOMPARE(question.text, QStringLiteral("Wil je de 10 hoogste scores zien ?"));
        QVERIFY(!f.flow->scoresWindow());
        QVERIFY(f.flow->endWindow() && f.flow->endWindow()->isVisible());
        QTRY_VERIFY(!board);
    }

    void yesShowsTheTopTenWhoseSluitenOpensTheEndScreen()
    {
        ClosingFixture f;
        QPointer<BoardWindow> board = f.openBoard(6);
        board->model().start();
        f.answer(true);
        f.dialogs.yesNoAnswers = {true};
        f.clickClose();
        QTRY_VERIFY(!board);
        QPointer<ScoresWindow> scores = f.flow->scoresWindow();
        QVERIFY(scores && scores->isVisible());
        QVERIFY(!f.flow->endWindow());
        QCOMPARE(scores->windowTitle(), QStringLiteral("  SMOELTJES  -  DE  TOP  10"));
        QCOMPARE(scores->lines().size(), 10);
        QVERIFY(scores->lines()[0].startsWith(QStringLiteral("1. Anna")));
        QVERIFY(scores->lines()[0].endsWith(QStringLiteral("  1    2")));

        // Return acts on the scores window's close: the end screen is up at once, while the scores
        // window disappears only later.
        QTest::keyClick(scores, Qt::Key_Return);
        QVERIFY(f.flow->endWindow() && f.flow->endWindow()->isVisible());
        QTRY_VERIFY(!scores);
    }

    void theTopTenShowsTenLinesFromAShortFileAndTakesNoInput()
    {
        // Two quoted CSV records ending in CRLF; the eight slots after them must come out as empty
        // lines.
        ClosingFixture f("\"Wout\",7,1\r\n\"Lisa\",3,2\r\n");
        f.flow->openScores();
        ScoresWindow *scores = f.flow->scoresWindow();
        const QStringList lines = scores->lines();
        QCOMPARE(lines.size(), 10);
        // The name column is 25 characters wide: "Wout" plus 21 spaces.
        QCOMPARE(lines[0], QStringLiteral("1. Wout") + QString(21, ' ') + QStringLiteral("  7    1"));
        QCOMPARE(lines[1], QStringLiteral("2. Lisa") + QString(21, ' ') + QStringLiteral("  3    2"));
        for (int slot = 3; slot <= 10; ++slot)
            QCOMPARE(lines[slot - 1], emptyLine(slot));

        auto *list = scores->findChild<QListWidget *>(QStringLiteral("lstScores"));
        // The list is disabled and has no selection mode, so a click on it selects nothing.
        QVERIFY(!list->isEnabled());
        QCOMPARE(list->selectionMode(), QAbstractItemView::NoSelection);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(list->selectedItems().isEmpty());
        // All ten lines fit: the last one lies inside the list.
        QVERIFY(list->visualItemRect(list->item(9)).bottom() <= list->viewport()->height());
    }

    void aLongNameIsCutAtTheListsEdgeWithoutAnEllipsis()
    {
        // Longer than the 25-character column, so the line text keeps the whole name with no
        // padding and comes out wider than the viewport.
        const QByteArray name = "Wolfgang Amadeus van Oosterhou"; // 30 characters, as the file allows
        ClosingFixture f("\"" + name + "\",7,1\r\n");
        f.flow->openScores();
        ScoresWindow *scores = f.flow->scoresWindow();
        const QString line = scores->lines().value(0);
        QCOMPARE(line, QStringLiteral("1. ") + QString::fromLatin1(name) + QStringLiteral("  7    1"));

        auto *list = scores->findChild<QListWidget *>(QStringLiteral("lstScores"));
        const QFontMetrics metrics(list->font());
        QVERIFY(metrics.horizontalAdvance(line) > list->viewport()->width()); // it does not fit
        // Renders the pixels of the first row only, so rows can be compared as images.
        auto firstRow = [list] { return list->viewport()->grab(list->visualItemRect(list->item(0))).toImage(); };
        const QImage shown = firstRow();
        // Whatever width an elided line would be made for, the list shows something else.
        QSet<QString> elided;
        // Every elided text for widths from 30 pixels below the viewport width up to it goes into
        // a set, so each distinct text is tried once. Each one is sent through linesChanged, and
        // its rendering must differ from what the list showed for the real line.
        for (int width = list->viewport()->width() - 30; width <= list->viewport()->width(); ++width)
            elided.insert(metrics.elidedText(line, Qt::ElideRight, width));
        for (const QString &text : elided) {
            emit f.flow->scores().linesChanged({text});
            QVERIFY2(firstRow() != shown, qPrintable(text));
        }
    }

    void theTopTenCreatedLaterStillShowsTheLinesOfThisRun()
    {
        ClosingFixture f;
        f.openBoard(4);
        f.flow->board()->model().start();
        f.answer(true);
        f.answer(true);
        // Another program writes the file meanwhile: the screen shows the list as last read.
        QFile file(f.dir.filePath(QStringLiteral("Data/scores1.dat")));
        file.open(QIODevice::WriteOnly);
        file.write("\"Iemand\",99,1\r\n");
        file.close();
        f.flow->openScores();
        const QStringList lines = f.flow->scoresWindow()->lines();
        QVERIFY(lines[0].startsWith(QStringLiteral("1. Anna")));
        QVERIFY(lines[0].contains(QStringLiteral("  2    1")));
        QVERIFY(lines[1].contains(QStringLiteral("  1    1")));
    }

    void theEndScreenGreetsThePlayerByName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // An empty name falls back to "vriendje"; markup must show as typed, and 60 characters
        // must show whole.
        QTest::newRow("empty name") << QString() << "vriendje";
        QTest::newRow("markup stays text") << "<b>Tom</b>" << "<b>Tom</b>";
        QTest::newRow("long name, whole") << QString(60, 'W') << QString(60, 'W');
    }
    void theEndScreenGreetsThePlayerByName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        ClosingFixture f({}, typed);
        f.flow->openEndScreen();
        EndWindow *end = f.flow->endWindow();
        auto *name = end->findChild<QLabel *>(QStringLiteral("lblNaam"));
        auto *thanks = end->findChild<QLabel *>(QStringLiteral("Label2"));
        QCOMPARE(name->text(), shown);
        QCOMPARE(name->textFormat(), Qt::PlainText);
        QCOMPARE(thanks->text(), QStringLiteral("Bedankt,"));
        // The name sits on the same row as "Bedankt," and to its right, and is wide enough for the
        // whole name.
        QCOMPARE(name->y(), thanks->y());
        QVERIFY(name->x() > thanks->x());
        QVERIFY(name->width() >= name->fontMetrics().horizontalAdvance(shown));
        QVERIFY(!end->findChild<QLabel *>(QStringLiteral("imgEinde"))->pixmap().isNull());
    }

    void theEndScreensTimerEndsTheProgram()
    {
        ClosingFixture f;
        f.flow->openEndScreen();
        QSignalSpy finished(f.flow.get(), &AppFlow::finished);
        auto *timer = f.flow->endWindow()->findChild<QTimer *>(QStringLiteral("Timer1"));
        QVERIFY(timer->isActive());
        // The end screen closes itself after 3.5 seconds; the test fires the timer at once instead
        // of waiting.
        QCOMPARE(timer->interval(), 3500);
        fire(timer);
        QCOMPARE(finished.size(), 1);
    }

    void theEndScreensThanksShowFourSentencesOnFourLines_data()
    {
        QTest::addColumn<QSize>("window");
        // Two window sizes, the design size and a large one; the text must lay out the same in
        // both.
        QTest::newRow("design") << QSize(801, 559);
        QTest::newRow("1920x1080") << QSize(1920, 1061);
    }
    void theEndScreensThanksShowFourSentencesOnFourLines()
    {
        QFETCH(QSize, window);
        ClosingFixture f;
        f.flow->openEndScreen();
        EndWindow *end = f.flow->endWindow();
        end->resize(window);
        auto *words = end->findChild<QLabel *>(QStringLiteral("Label1"));
        const QStringList lines = words->text().split(QLatin1Char('\n'));
        QCOMPARE(lines, QStringList({"Vond je het de moeite waard ?", "Fijn zo !", "Bedankt voor je moeite en ...",
                                     "tot een volgende keer !"}));
        // Each on a line of its own: nothing wraps further and nothing is cut off.
        const QFontMetrics metrics = words->fontMetrics();
        for (const QString &line : lines)
            QVERIFY(words->contentsRect().width() >= metrics.horizontalAdvance(line));
        // With flags 0 (no word wrap) the bounding rect is the height of the text on its own four
        // lines; the label must be at least that tall.
        QVERIFY(words->height() >= metrics.boundingRect(QRect(0, 0, 10000, 10000), 0, words->text()).height());
        QVERIFY(words->geometry().right() < end->width());
    }

    void theEndScreenShowsWithoutItsPicture()
    {
        ClosingFixture f;
        // Without its picture the end screen must still show with an empty pixmap, and its timer
        // must still run so the program ends.
        QFile::remove(f.dir.filePath(QStringLiteral("Beeld/SM2.gif")));
        f.flow->openEndScreen();
        EndWindow *end = f.flow->endWindow();
        QVERIFY(end->isVisible());
        QVERIFY(end->findChild<QLabel *>(QStringLiteral("imgEinde"))->pixmap().isNull());
        QVERIFY(end->findChild<QTimer *>(QStringLiteral("Timer1"))->isActive());
    }
};

QTEST_MAIN(TestClosingFlow)
#include "test_closing_flow.moc"
