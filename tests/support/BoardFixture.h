#pragma once

#include "game/BoardWindow.h"
#include "support/FakePhotoDecoder.h"
#include "ui/Dialogs.h"

#include "support/BoardServices.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QPointer>
#include <QTimer>

#include <optional>

// A board window on a model with those services. The test sets up what it needs (the player's
// name, a face source) and then calls open().
template <typename SpeechFake = SilentSpeech>
struct BoardWindowFixture : BoardServices<SpeechFake>
{
    using BoardServices<SpeechFake>::BoardServices;
    BoardWindowFixture(const BoardWindowFixture &) = delete;
    BoardWindowFixture &operator=(const BoardWindowFixture &) = delete;
    ~BoardWindowFixture() { closeWindow(); }

    // A fixture whose own members the model uses (a face source) closes the window before they go.
    void closeWindow()
    {
        if (window && window->isVisible())
            window->closeBoard();
        delete window;  // now, not later: it lets go of the fixture's photo decoder as it goes
    }

    struct Opening
    {
        QString settingsFolder;              // the program folder when not given
        const FaceSource *faces = nullptr;   // the drawn faces when not given
        PhotoDecoder *photos = nullptr;      // photoDecoder when not given
    };

    void open(const BoardConfig &config, Opening how)
    {
        if (!how.settingsFolder.isEmpty())
            ownSettings.emplace(AppPaths(how.settingsFolder).settingsFile());
        auto *model = new BoardModel(config, this->services(ownSettings ? *ownSettings : this->settings));
        if (how.faces)
            model->setFaceSource(how.faces);
        window = new BoardWindow(*model, dialogs, this->paths,
                                 how.photos ? *how.photos : photoDecoder);
        model->setParent(window);
        window->show();
    }
    void open(const BoardConfig &config) { open(config, Opening{}); }

    template <typename T = QWidget>
    T *child(const QString &name) const
    {
        T *found = window->template findChild<T *>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    QTimer *timer(const char *name) const { return child<QTimer>(QLatin1String(name)); }
    BoardModel &model() const { return window->model(); }

    // The new turn's faces reach the screen: what the board hears once it has painted them.
    void showFaces() { fire(timer("tmrGezichten")); }
    // Each name of the turn is heard to its end and the next follows, as the names' timer finds.
    void hearEveryName()
    {
        for (int name = 0; timer("tmrNamen")->isActive() && name < 2 * BoardConfig::maxPlaces; ++name) {
            if constexpr (requires { this->speech.speakingNow; })
                this->speech.speakingNow = false;
            fire(timer("tmrNamen"));
            this->clock.advance(NameCaller::longestNameMilliseconds);
            fire(timer("tmrNamen"));
        }
    }
    // The memorise phase as its timers play it: the faces shown, every name heard, the time up.
    void memorise()
    {
        if (model().awaitingFaces())
            showFaces();
        hearEveryName();
        fire(timer("tmrTijd"));
    }

    // The verdict standing on the board (also while the board is hidden): its title, empty when none.
    QString verdictTitle() const
    {
        const QWidget *panel = child<QWidget>(QStringLiteral("verdictPanel"));
        return !panel->isHidden() ? panel->accessibleName() : QString();
    }
    // "OK" on the verdict: the next turn.
    void nextTurn() const { child<QAbstractButton>(QStringLiteral("cmdVerdictOK"))->click(); }

    std::optional<PlaySettingsStore> ownSettings;  // the settings file in a folder of the test's, when given
    ScriptedDialogs dialogs;
    FakePhotoDecoder photoDecoder;
    QPointer<BoardWindow> window;
};
