#include "game/BoardModel.h"
#include "game/GameSession.h"
#include "game/RandomChoice.h"
#include "random/DistinctDraw.h"
#include "scores/ScoreFile.h"
#include "scores/ScoreStore.h"
#include "sound/EffectPlayer.h"
#include "sound/SoundEffects.h"
#include "speech/Speech.h"
#include "sound/Music.h"

#include "robustness/GameDriver.h"
#include "support/RecordingMusicPlayer.h"
#include "support/WindowStandIn.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <random>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define SMOELTJES_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SMOELTJES_UNDER_ASAN 1
#endif
#endif

namespace {

constexpr std::mt19937::result_type seed = 20240607;

// Draws from one seeded generator, so that a failing run can be replayed.
class SeededChoice final : public RandomChoice
{
public:
    explicit SeededChoice(std::mt19937 &generator) : m_generator(generator) {}
    int upTo(int n) override { return std::uniform_int_distribution<int>(1, n)(m_generator); }

private:
    std::mt19937 &m_generator;
};

// The top 10 as it must be: the ten highest scores ever offered, earlier ones first among equals,
// nothing of 0 points. Worked out apart from the game's own placement.
class ExpectedTopTen
{
public:
    void offer(const ScoreEntry &entry)
    {
        if (entry.score <= 0)
            return;
        m_best.push_back(entry);
        std::stable_sort(m_best.begin(), m_best.end(),
                         [](const ScoreEntry &a, const ScoreEntry &b) { return a.score > b.score; });
        if (m_best.size() > 10)
            m_best.resize(10);
    }
    TopTien list() const
    {
        TopTien list;
        std::copy(m_best.begin(), m_best.end(), list.begin());
        return list;
    }

private:
    std::vector<ScoreEntry> m_best;
};

bool sortedByPoints(const TopTien &list)
{
    return std::is_sorted(list.begin(), list.end(),
                          [](const ScoreEntry &a, const ScoreEntry &b) { return a.score > b.score; });
}

// What is wrong with the list in memory and the file after an answer; empty when nothing is.
QString problemsAfterAnswer(const TopTien &inMemory, const TopTien &expected, const QByteArray &file)
{
    QStringList problems;
    if (!sortedByPoints(inMemory))
        problems << QStringLiteral("the list is not sorted");
    if (inMemory != expected)
        problems << QStringLiteral("the list is not the ten highest scores");
    if (file.count("\r\n") != 10 || file.count('\n') != 10)
        problems << QStringLiteral("the file does not hold ten lines");
    if (robust::parse(file) != inMemory)
        problems << QStringLiteral("the file does not read back as the list in memory");
    for (const ScoreEntry &entry : inMemory) {
        if (entry.score < 0)
            problems << QStringLiteral("negative points in the list");
    }
    if (!problems.isEmpty())
        problems << ScoreFile::displayLines(inMemory);
    return problems.join(QLatin1Char('\n'));
}

// Every answer rewrites the score file and syncs it to disk; in memory the long runs measure the
// game rather than the disk.
QString quickTemporaryFolder()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    return shm.isDir() && shm.isWritable() ? QStringLiteral("/dev/shm/smoeltjes-lang-XXXXXX") : QString();
}

qint64 residentKilobytes()
{
    const QByteArray status = robust::readFile(QStringLiteral("/proc/self/status"));
    for (const QByteArray &line : status.split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

} // namespace

class TestLongPlay : public QObject
{
    Q_OBJECT

private slots:
    // Ten runs of the program over one score file, a thousand answers each, alternating the
    // boards. Random answers, given or left to the countdown, stray clicks, and the settings
    // panel's restart now and then. (The info screen, behind which the turn waits, is played in
    // the window-level run.)
    void tenThousandAnswersKeepThePointsAndTheTopTenSound()
    {
        std::mt19937 generator(seed);
        auto chance = [&generator](int inEvery) {
            return std::uniform_int_distribution<int>(1, inEvery)(generator) == 1;
        };
        auto between = [&generator](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(generator); };

        QTemporaryDir dir(quickTemporaryFolder());
        QVERIFY(dir.isValid());
        const AppPaths paths(dir.path());
        QVERIFY(robust::writeFile(paths.shippedScoreFile(), ScoreFile::serialize(TopTien{})));
        QVERIFY(robust::writeFile(paths.sound(QStringLiteral("goed.wav")), "GOED"));
        QVERIFY(robust::writeFile(paths.sound(QStringLiteral("fout.wav")), "FOUT"));
        const QStringList names = {"Anna", "Bram", QStringLiteral("Zoë"), "Mohammed", "Lotte"};
        ExpectedTopTen expected;
        SilentSoundEffects effects;
        SilentSpeech speech;
        SeededChoice choice(generator);

        constexpr int runs = 10;
        constexpr int answersPerRun = 1000;
        int restarts = 0;
        int byCountdown = 0;
        int rightAnswers = 0;
        for (int run = 0; run < runs; ++run) {
            GameSession session;
            session.spelerNaam = names[run % names.size()];
            DistinctDraw draw([&generator] { return std::uniform_real_distribution<double>(0, 1)(generator); });
            ScoreStore scores(paths.prepareScoreFile());
            const BoardConfig config = run % 2 == 0 ? BoardConfig::fourFaces() : BoardConfig::sixFaces();
            PlaySettingsStore settings(paths.settingsFile());
            BoardModel model(config, BoardModel::Services{session, draw, choice, scores, effects, paths, speech, settings});
            WindowStandIn feedback(model);
            model.startUp();
            model.start();

            int points = 0;
            int answers = 0;
            while (answers < answersPerRun) {
                const QString context = QStringLiteral("seed %1, run %2, answer %3").arg(seed).arg(run).arg(answers);
                if (chance(60)) {
                    model.repeatStartUp();
                    ++restarts;
                    points = 0;
                    QVERIFY2(model.awaitingFaces() && !model.questionPanelVisible(), qPrintable(context));
                    continue;
                }
                QCOMPARE(model.phase(), BoardModel::Phase::Memorising);
                model.memoriseTimeEnded();

                const int ticks = between(0, BoardModel::countdownMaximum - 1);
                for (int tick = 0; tick < ticks; ++tick)
                    model.countdownTick();
                for (int click = between(0, 3); click > 0; --click)
                    model.selectOption(between(-1, BoardModel::optionCount));
                if (chance(2)) {
                    for (int i = 0; i < BoardModel::optionCount; ++i) {
                        if (model.optionCaption(i) == model.solution())
                            model.selectOption(i);
                    }
                }
                if (chance(60)) {
                    model.repeatStartUp();
                    ++restarts;
                    points = 0;
                    continue;
                }

                const bool right = model.answer() == model.solution();
                const int messagesBefore = feedback.messages;
                if (chance(5)) {
                    ++byCountdown;
                    for (int tick = ticks; tick < BoardModel::countdownMaximum; ++tick)
                        model.countdownTick();
                } else {
                    model.checkAnswer();
                }
                QCOMPARE(feedback.messages, messagesBefore + 1);
                QCOMPARE(feedback.title, right ? QStringLiteral("KLAAR !") : QStringLiteral("OEPS !"));
                ++answers;
                rightAnswers += right ? 1 : 0;
                points += right ? 1 : 0;
                expected.offer(ScoreEntry{session.spelerNaam, points, config.boardNumber});

                QVERIFY2(model.punten() == points && model.punten() >= 0, qPrintable(context));
                const QString problems = problemsAfterAnswer(model.topTien(), expected.list(),
                                                             robust::readFile(scores.path()));
                QVERIFY2(problems.isEmpty(), qPrintable(context + QLatin1Char('\n') + problems));
            }
        }
        // The mix really happened.
        QVERIFY(restarts > 50 && byCountdown > 1000 && rightAnswers > 3000);
        QVERIFY(expected.list()[9].score > 0);
    }

    // Five hundred turns on the real board window, answers given or left to the countdown,
    // with the info screen, the help window, the settings panel's restart and the scrolling title
    // in between; then the close image, the top 10 and the end screen. The memory in use after
    // turn 500 is within 5 MB of what it was after turn 50.
    void fiveHundredTurnsOnTheWindowKeepTheMemoryFlat()
    {
        std::mt19937 generator(seed + 1);
        auto chance = [&generator](int inEvery) {
            return std::uniform_int_distribution<int>(1, inEvery)(generator) == 1;
        };
        robust::ProgramFolder folder(robust::ProgramFolder::Way::Link, robust::ProgramFolder::Way::Link,
                                     robust::ProgramFolder::Way::Copy, quickTemporaryFolder());
        QVERIFY(folder.isValid());
        // A list of ten empty slots: the build's own may hold what other tests played.
        QVERIFY(robust::writeFile(folder.scoreFile(), ScoreFile::serialize(TopTien{})));
        SilentEffectPlayer effects;
        RecordingPlayer player;
        Music music(player, folder.paths());
        robust::GameDriver game(folder.paths(), effects, music);
        game.startGame(QStringLiteral("Anna"), 4);
        BoardWindow *board = game.board();
        auto *score = board->findChild<QLabel *>(QStringLiteral("lblScore"));
        game.dialogs.shown.clear(); // the name box

        constexpr int turns = 500;
        qint64 residentAtTurn50 = 0;
        qint64 residentAtTurn500 = 0;
        int points = 0;
        ExpectedTopTen expected;
        for (int turn = 1; turn <= turns; ++turn) {
            const QString context = QStringLiteral("seed %1, turn %2").arg(seed + 1).arg(turn);
            // The first turns go through everything once, and through a few backdrops: what stays
            // allocated for good (fonts, the allocator's room for a backdrop) is there by turn 50.
            // The info screen takes the board's place and the turn waits behind it: what its timers
            // would do there judges nothing, and the turn goes on once the screen is closed.
            if (turn == 1 || chance(20)) {
                game.button(QStringLiteral("imgInfo"))->click();
                QVERIFY2(!board->isVisible(), qPrintable(context));
                // It lies over the board in the game's window.
                QWidget *info = game.flow->surface()->findChild<QWidget *>(QStringLiteral("frmGebruik"));
                if (info && !info->isVisible())
                    info = nullptr;
                QVERIFY2(info, qPrintable(context));
                const BoardModel::Phase phase = game.model().phase();
                if (chance(2)) {
                    fire(game.timer("tmrTijd"));
                    for (int tick = 0; tick < BoardModel::countdownMaximum; ++tick)
                        fire(game.timer("tmrTijd2"));
                    // Nor does the verdict behind it give way.
                    game.nextTurn();
                }
                QVERIFY2(game.model().phase() == phase, qPrintable(context));
                QVERIFY2(game.dialogs.shown.isEmpty(), qPrintable(context));
                info->findChild<QAbstractButton *>(QStringLiteral("cmdSluit"))->click();
                QVERIFY2(board->isVisible(), qPrintable(context));
            }
            if (turn == 1 || chance(25)) {
                game.button(QStringLiteral("imgHelp"))->click();
                QCOMPARE(game.flow->helpWindows().openWindows().size(), 1);
                QTest::mouseClick(board, Qt::LeftButton, {}, QPoint(board->width() - 4, board->height() - 4));
                QVERIFY2(game.flow->helpWindows().openWindows().isEmpty(), qPrintable(context));
            }
            if (turn <= 3 || chance(30)) {
                game.button(QStringLiteral("imgInstellen"))->click();
                board->findChild<QAbstractButton *>(QStringLiteral("cmdInstellen"))->click();
                points = 0;
            }
            if (chance(3))
                fire(game.timer("tmrTitel"));

            const bool right = chance(2);
            game.answer(right, chance(5));
            points += right ? 1 : 0;
            expected.offer(ScoreEntry{QStringLiteral("Anna"), points, 1});
            QVERIFY2(game.dialogs.shown.isEmpty(), qPrintable(context));
            QCOMPARE(game.verdictTitle(), right ? QStringLiteral("KLAAR !") : QStringLiteral("OEPS !"));
            QCOMPARE(game.model().punten(), points);
            QCOMPARE(score->text(), QString::number(points));
            const QString problems = problemsAfterAnswer(game.model().topTien(), expected.list(),
                                                         robust::readFile(folder.scoreFile()));
            QVERIFY2(problems.isEmpty(), qPrintable(context + QLatin1Char('\n') + problems));

            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (turn == 50)
                residentAtTurn50 = residentKilobytes();
            if (turn == turns)
                residentAtTurn500 = residentKilobytes();
        }

        QVERIFY(game.closeGame(true));
        QCOMPARE(game.scoresShown, ScoreFile::displayLines(expected.list()));

        const QString memory = QStringLiteral("resident memory: %1 kB after turn 50, %2 kB after turn %3")
                                   .arg(residentAtTurn50).arg(residentAtTurn500).arg(turns);
        qInfo("%s", qPrintable(memory));
#ifdef SMOELTJES_UNDER_ASAN
        QSKIP("AddressSanitizer keeps freed memory in quarantine: resident memory says nothing here");
#else
        QVERIFY(residentAtTurn50 > 0);
        QVERIFY2(residentAtTurn500 - residentAtTurn50 <= 5 * 1024, qPrintable(memory));
#endif
    }
};

QTEST_MAIN(TestLongPlay)
#include "test_long_play.moc"
