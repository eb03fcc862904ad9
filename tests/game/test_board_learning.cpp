/*
 * Runs the board together with name learning. On own photos, each judged answer is written to the
 * progress file, and a missed face comes back in the next turn. A countdown that runs out counts
 * as a miss even when the right name was selected. With the drawn faces, a board with learning
 * attached must draw exactly like a plain one and write no progress file.
 */
#include "game/BoardModel.h"
#include "learning/NameLearning.h"
#include "learning/ProgressCsv.h"

#include "support/BoardServices.h"
#include "support/LearningFakes.h"
#include "support/NamedFaces.h"

#include <QFile>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// Gives "Kind 1" to "Kind count", all different, as names for the face source.
QStringList classOf(int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names.append(QStringLiteral("Kind %1").arg(i));
    return names;
}

// A board on own photos (or the drawn faces), learning the names into a progress file of its own.
struct Fixture : BoardServices<>
{
    // The face source and the learning are attached before startUp is called; without photos only
    // the learning is attached.
    explicit Fixture(bool photos = true)
        : learning(dir.filePath(QStringLiteral("Data/voortgang.csv")), calendar, chance)
    {
        session.spelerNaam = QStringLiteral("Anna");
        board = std::make_unique<BoardModel>(BoardConfig::fourFaces(), services());
        if (photos)
            board->setFaceSource(&faces);
        board->setLearning(&learning);
        board->startUp();
    }

    // Ends the memorise time, selects the first option whose rightness matches `right`, then
    // judges. For false, that is the first option that is not the solution; if none matches, the
    // default selection is judged.
    void answer(bool right)
    {
        board->memoriseTimeEnded();
        for (int i = 0; i < BoardModel::optionCount; ++i) {
            if ((board->optionCaption(i) == board->solution()) == right) {
                board->selectOption(i);
                break;
            }
        }
        board->checkAnswer();
    }
    std::vector<int> shownFaces() const
    {
        std::vector<int> shown;
        for (int i = 0; i < board->config().faceCount; ++i)
            shown.push_back(board->place(i).faceNumber);
        return shown;
    }
    // Reads the file from disk rather than the in-memory book, so a test sees what was actually
    // saved.
    std::optional<ProgressBook> kept() const
    {
        QFile file(dir.filePath(QStringLiteral("Data/voortgang.csv")));
        return file.open(QIODevice::ReadOnly) ? ProgressCsv::read(file.readAll()) : std::nullopt;
    }

    NamedFaces faces{classOf(25)};
    ManualCalendar calendar;
    SeededChance chance{5};
    // Takes calendar and chance by reference, so both must be declared above it to be constructed
    // first.
    NameLearning learning;
    std::unique_ptr<BoardModel> board;
};

} // namespace

class TestBoardLearning : public QObject
{
    Q_OBJECT

private slots:
    void everyAnswerOnOwnPhotosIsKeptAndAMissedFaceComesBack()
    {
        Fixture f;
        f.board->start();
        const QString first = f.board->solution();
        const int missed = f.board->askedFace();
        f.answer(false);
        // The missed face now has a kept entry on file under the player's name.
        QCOMPARE(f.kept()->of(QStringLiteral("Anna"), first), (NameProgress{1, 0, 1, f.calendar.at}));

        f.board->newTurn();
        const std::vector<int> next = f.shownFaces();
        QVERIFY(std::find(next.begin(), next.end(), missed) != next.end());
        const QString second = f.board->solution();
        f.answer(true);
        QCOMPARE(f.kept()->of(QStringLiteral("Anna"), second).right, 1);
        // The whole file must match the learning's in-memory progress.
        QVERIFY(*f.kept() == f.learning.progress());
    }

    void aBarRunOutIsKeptAsAMissEvenOnTheRightName()
    {
        Fixture f;
        f.board->start();
        f.board->memoriseTimeEnded();
        for (int i = 0; i < BoardModel::optionCount; ++i) {
            if (f.board->optionCaption(i) == f.board->solution())
                f.board->selectOption(i);
        }
        // Ticks until the phase leaves Asking, at most countdownMaximum times.
        for (int tick = 0; tick < BoardModel::countdownMaximum && f.board->phase() == BoardModel::Phase::Asking; ++tick)
            f.board->countdownTick();
        QCOMPARE(f.board->phase(), BoardModel::Phase::Judged);
        const NameProgress kept = f.kept()->of(QStringLiteral("Anna"), f.board->solution());
        QCOMPARE(kept.asked, 1);
        QCOMPARE(kept.right, 0);
    }

    void theDrawnFacesKeepTheirDrawAndKeepNoProgress()
    {
        // Learning is attached but there is no face source, so the board uses its drawn faces.
        Fixture learning(false);
        BoardServices<> plain;
        plain.session.spelerNaam = QStringLiteral("Anna");
        BoardModel board(BoardConfig::fourFaces(), plain.services());
        board.startUp();
        learning.board->start();
        board.start();
        for (int turn = 0; turn < 5; ++turn) {
            // Five wrong answers in a row must not change the draw compared with the plain board.
            QCOMPARE(learning.board->drawnNumbers(), board.drawnNumbers());
            QCOMPARE(learning.board->askedFace(), board.askedFace());
            learning.answer(false);
            learning.board->newTurn();
            board.newTurn();
        }
        QVERIFY(learning.learning.progress().isEmpty());
        QVERIFY(!QFile::exists(learning.dir.filePath(QStringLiteral("Data/voortgang.csv"))));
    }
};

QTEST_GUILESS_MAIN(TestBoardLearning)
#include "test_board_learning.moc"
