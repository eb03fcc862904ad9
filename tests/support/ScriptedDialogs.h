#pragma once

#include "ui/Dialogs.h"

#include <QStringList>
#include <QTimer>

#include <functional>

// Answers every modal box at once and records what was asked.
class ScriptedDialogs final : public Dialogs
{
public:
    struct Box
    {
        QString title;
        QString text;
    };
    QList<Box> shown;
    QStringList names;          // answers to askText, in order; empty text when none left
    QList<bool> yesNoAnswers;   // answers to askYesNo, in order; No when none left
    std::function<void()> whileShown;  // runs while a box is "open"
    bool inGame = false;        // as the real boxes: the game's own boxes (players to pick) show too

    void inform(QWidget *, const QString &title, const QString &text) override
    {
        shown.append({title, text});
        if (whileShown)
            whileShown();
    }
    bool askYesNo(QWidget *, const QString &title, const QString &text) override
    {
        shown.append({title, text});
        if (whileShown)
            whileShown();
        return yesNoAnswers.isEmpty() ? false : yesNoAnswers.takeFirst();
    }
    QString askText(QWidget *, const QString &title, const QString &prompt) override
    {
        shown.append({title, prompt});
        return names.isEmpty() ? QString() : names.takeFirst();
    }
    bool drawsInGame() const override { return inGame; }
};

// Fires a QTimer's timeout as if its interval had passed.
inline void fire(QTimer *timer)
{
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
}
