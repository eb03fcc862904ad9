#pragma once

#include <QString>

class QWidget;

// Every modal box of the program goes through here, so that tests can answer them.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // A message with an information icon and one OK button.
    virtual void inform(QWidget *parent, const QString &title, const QString &text) = 0;
    // A question with an information icon and Yes / No; true for Yes.
    virtual bool askYesNo(QWidget *parent, const QString &title, const QString &text) = 0;
    // An input box with OK and Cancel; Cancel gives the empty text.
    virtual QString askText(QWidget *parent, const QString &title, const QString &prompt) = 0;
    // The boxes are drawn in the game's window, so the game's own richer boxes (the players to
    // pick from) can stand beside them; boxes answered by a script keep to the ones above.
    virtual bool drawsInGame() const { return false; }
};

// The real boxes, drawn in the game's own window. Texts are shown as plain text, never as markup.
class QtDialogs final : public Dialogs
{
public:
    void inform(QWidget *parent, const QString &title, const QString &text) override;
    bool askYesNo(QWidget *parent, const QString &title, const QString &text) override;
    QString askText(QWidget *parent, const QString &title, const QString &prompt) override;
    bool drawsInGame() const override { return true; }
};
