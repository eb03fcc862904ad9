#pragma once

#include <QObject>

class QWidget;

// Keeps a held key from answering a box: the keyboard's repeats, of a key held down as the box
// opened or in it, are dropped; only a fresh press counts. In a text field a held letter still
// types on, but a held Enter or Escape does not answer.
class HeldKeyGuard final : public QObject
{
public:
    // Guards the box and every control in it, for as long as the box lives.
    static void guard(QWidget *box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
