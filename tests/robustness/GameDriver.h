#pragma once

// A program folder of its own and a whole game played through the program's windows, with every
// timer and modal box driven from the test.

#include "app/AppFlow.h"
#include "core/AppPaths.h"
#include "game/BoardModel.h"
#include "scores/ScoreFile.h"
#include "ui/GameSurface.h"
#include "speech/Speech.h"

#include "support/ManualClock.h"
#include "support/ScriptedDialogs.h"
#include "support/StderrCapture.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace robust {

inline const QString runtimeDir = QStringLiteral(SMOELTJES_RUNTIME_DIR);

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline TopTien parse(const QByteArray &bytes)
{
    TopTien list;
    ScoreFile::parseInto(bytes, list);
    return list;
}

// program/ holds Beeld, Geluid and Data; user/ is the user's data folder, used when Data cannot
// be written. Folders the test leaves alone are links to the build's own, folders it changes
// are copies.
class ProgramFolder
{
public:
    enum class Way { Link, Copy, Leave };

    // temporaryTemplate: where the folder goes, as QTemporaryDir takes it; the system's
    // temporary folder when empty.
    ProgramFolder(Way beeld, Way geluid, Way data, const QString &temporaryTemplate = {})
        : m_dir(temporaryTemplate.isEmpty() ? QDir::tempPath() + QStringLiteral("/smoeltjes-XXXXXX") : temporaryTemplate)
    {
        QDir().mkpath(program());
        QDir().mkpath(user());
        place(QStringLiteral("Beeld"), beeld);
        place(QStringLiteral("Geluid"), geluid);
        place(QStringLiteral("Data"), data);
    }

    QString program() const { return m_dir.filePath(QStringLiteral("program")); }
    QString user() const { return m_dir.filePath(QStringLiteral("user")); }
    QString inProgram(const QString &relative) const { return program() + QLatin1Char('/') + relative; }
    QString scoreFile() const { return inProgram(QStringLiteral("Data/scores1.dat")); }
    AppPaths paths() const { return AppPaths(program(), user()); }
    bool isValid() const { return m_dir.isValid() && m_ok; }

private:
    void place(const QString &folder, Way way)
    {
        const QString from = runtimeDir + QLatin1Char('/') + folder;
        const QString to = inProgram(folder);
        if (way == Way::Link) {
            m_ok = QFile::link(from, to) && m_ok;
        } else if (way == Way::Copy) {
            m_ok = QDir().mkpath(to) && m_ok;
            for (const QString &file : QDir(from).entryList(QDir::Files))
                m_ok = QFile::copy(from + QLatin1Char('/') + file, to + QLatin1Char('/') + file) && m_ok;
        }
    }

    QTemporaryDir m_dir;
    bool m_ok = true;
};

// The program's course from the splash to the end screen, driven as a player would: the name box,
// the chooser, "Starten", turns answered through the board's controls, the close image, the top 10
// and the end screen.
class GameDriver
{
public:
    GameDriver(const AppPaths &paths, EffectPlayer &effects, Music &music)
        // The photo folder is one in the program's own Data folder, left empty: the developer's
        // pictures never change a run.
        : flow(std::make_unique<AppFlow>(
              AppFlow::Services{paths, dialogs, effects, music, speech, paths.data(QStringLiteral("Fotos")), clock}))
    {
    }

    // Splash, its tick (music and the name box), the chooser and "Starten" on the chosen board.
    void startGame(const QString &typedName, int faces)
    {
        dialogs.names = {typedName};
        flow->start();
        fire(flow->splash()->findChild<QTimer *>(QStringLiteral("Timer1")));
        ChooserWindow *chooser = flow->chooser();
        chooser->findChild<QAbstractButton *>(faces == 6 ? QStringLiteral("opt2") : QStringLiteral("opt1"))->click();
        chooser->findChild<QAbstractButton *>(QStringLiteral("cmdEinde"))->click();
        button(QStringLiteral("cmdStarten"))->click();
    }

    BoardWindow *board() const { return flow->board(); }
    BoardModel &model() const { return flow->board()->model(); }
    QAbstractButton *button(const QString &name) const
    {
        return flow->board()->findChild<QAbstractButton *>(name);
    }
    QTimer *timer(const char *name) const { return flow->board()->findChild<QTimer *>(QLatin1String(name)); }

    // The verdict standing on the board (also while the board is hidden): its title, empty when none.
    QString verdictTitle() const
    {
        const QWidget *panel = flow->board()->findChild<QWidget *>(QStringLiteral("verdictPanel"));
        return panel && !panel->isHidden() ? panel->accessibleName() : QString();
    }
    // "OK" on the verdict: the next turn.
    void nextTurn() { button(QStringLiteral("cmdVerdictOK"))->click(); }

    // The faces show, their names are said and the memorising time runs out (unless all that already
    // happened), the player picks the right name or another one, and either presses "Juist ?" or
    // lets the countdown run out.
    // The verdict of the answer before, when it still stands, is left through "OK".
    void answer(bool right, bool byCountdown = false)
    {
        if (!verdictTitle().isEmpty())
            nextTurn();
        if (timer("tmrGezichten")->isActive())
            fire(timer("tmrGezichten"));
        for (int step = 0; timer("tmrNamen")->isActive() && step < 100; ++step) {
            clock.advance(NameCaller::longestStepMilliseconds);
            fire(timer("tmrNamen"));
        }
        if (model().phase() == BoardModel::Phase::Memorising)
            fire(timer("tmrTijd"));
        for (int i = 0; i < BoardModel::optionCount; ++i) {
            auto *option = flow->board()->findChild<QRadioButton *>(QStringLiteral("optNaam%1").arg(i));
            if ((option->text() == model().solution()) == right) {
                option->click();
                break;
            }
        }
        if (byCountdown) {
            for (int tick = 0; tick < BoardModel::countdownMaximum; ++tick)
                fire(timer("tmrTijd2"));
        } else {
            button(QStringLiteral("cmdControleer"))->click();
        }
    }

    // The close image, the question answered, the top 10 left through "Sluiten", and the end
    // screen's time up. True when the program said it has finished.
    bool closeGame(bool showScores)
    {
        QSignalSpy finished(flow.get(), &AppFlow::finished);
        dialogs.yesNoAnswers = {showScores};
        button(QStringLiteral("imgSluiten"))->click();
        if (showScores) {
            if (!flow->scoresWindow())
                return false;
            scoresShown = flow->scoresWindow()->lines();
            flow->scoresWindow()->findChild<QAbstractButton *>(QStringLiteral("cmdSluiten"))->click();
        }
        if (!flow->endWindow())
            return false;
        const auto *notice = flow->endWindow()->findChild<QLabel *>(QStringLiteral("lblScoresNietBewaard"));
        endNotice = notice ? notice->text() : QString();
        fire(flow->endWindow()->findChild<QTimer *>(QStringLiteral("Timer1")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return finished.size() == 1;
    }

    ScriptedDialogs dialogs;
    SilentSpeech speech;
    ManualClock clock;
    std::unique_ptr<AppFlow> flow;
    QStringList scoresShown;  // what the top-10 screen listed
    QString endNotice;        // the end screen's line on scores that could not be kept
};


} // namespace robust
