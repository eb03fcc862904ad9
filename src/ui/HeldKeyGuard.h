#pragma once

#include <QObject>

#include <map>

class QKeyEvent;

// Keeps a held key from pressing or answering anything: only a fresh press of Enter, Space or
// Escape counts, and in a message box only a fresh press of any key. A held letter still types
// on in a text field and a held arrow still moves.
//
// The platform marks a key's repeats, but not always: on X11 a repeat is a release and a press
// at the same moment, and when the release is handled before the press has arrived both pass
// as real. So a press also counts as held when it comes at the moment of that key's release, or
// while the key is down.
class HeldKeyGuard final : public QObject
{
    Q_OBJECT

public:
    // Watches every key of the application from now on; more calls change nothing.
    static void watchApplication();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct KeyState
    {
        bool down = false;
        unsigned long time = 0;
    };
    struct Press
    {
        int key = 0;
        unsigned long time = 0;
        bool held = false;
    };

    using QObject::QObject;
    // True for the repeat of a key held down. Each press is judged once: the same press is seen
    // again as it is offered to shortcuts and passed on from a control to the window.
    bool isHeld(const QKeyEvent &press);
    void released(const QKeyEvent &release);

    std::map<int, KeyState> m_keys;
    Press m_lastPress;
};
