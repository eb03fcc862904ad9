#pragma once

#include "core/AppPaths.h"
#include "game/BoardModel.h"
#include "game/GameSession.h"
#include "game/PlaySettings.h"
#include "random/DistinctDraw.h"
#include "scores/ScoreStore.h"
#include "speech/Speech.h"

#include "support/GameFakes.h"
#include "support/ManualClock.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <type_traits>

// A fake that logs into the shared log when it takes one, or one that logs nothing.
template <typename Fake>
Fake makeFake(QStringList &log)
{
    if constexpr (std::is_constructible_v<Fake, QStringList &>)
        return Fake(log);
    else
        return Fake();
}

// Everything a board model is given, with fakes that write sounds (and, when the speech fake
// takes the log, speech) into one log, so the order of events can be checked. The score file is
// in a temporary folder of the fixture's own; pictures and the settings file come from the program
// folder, which is that temporary folder itself when none is named. The draw always gets the
// same seed, so a turn's faces are the same on every run. The turn's time moves only when the test
// moves the clock.
template <typename SpeechFake = SilentSpeech>
struct BoardServices
{
    explicit BoardServices(const QString &programFolder = {}, double seed = 0.61)
        : paths(programFolder.isEmpty() ? dir.path() : programFolder)
        , draw([seed] { return seed; })
        , scores(dir.filePath(QStringLiteral("Data/scores1.dat")))
        , effects(log)
        , speech(makeFake<SpeechFake>(log))
        , settings(paths.settingsFile())
    {
        QDir(dir.path()).mkpath(QStringLiteral("Data"));
    }

    // The model's settings are read from and kept in `kept`.
    BoardModel::Services services(PlaySettingsStore &kept)
    {
        return BoardModel::Services{session, draw, choice, scores, effects, paths, speech, kept, clock};
    }
    BoardModel::Services services() { return services(settings); }

    QTemporaryDir dir;
    AppPaths paths;
    GameSession session;
    DistinctDraw draw;
    FixedChoice choice;
    ScoreStore scores;
    QStringList log;
    RecordingEffects effects;
    SpeechFake speech;
    PlaySettingsStore settings;
    ManualClock clock;
};
