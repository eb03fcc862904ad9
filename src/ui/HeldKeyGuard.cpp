#include "ui/HeldKeyGuard.h"

#include "ui/OverlayBox.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

// Longer than any keyboard's delay before it repeats: a key seen down for longer without news
// lost its release elsewhere (the pointer took the keyboard to another program).
constexpr unsigned long heldAtMostMs = 1000;

bool pressesOrAnswers(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space || key == Qt::Key_Select
        || key == Qt::Key_Escape;
}

// A box without a text field: any held key would answer it.
bool inMessageBox(const QObject *watched)
{
    for (auto *widget = qobject_cast<const QWidget *>(watched); widget; widget = widget->parentWidget()) {
        if (const auto *box = qobject_cast<const OverlayBox *>(widget))
            return !box->field();
    }
    return false;
}

} // namespace

void HeldKeyGuard::watchApplication()
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || application->findChild<HeldKeyGuard *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    application->installEventFilter(new HeldKeyGuard(application));
}

bool HeldKeyGuard::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyRelease) {
        released(*static_cast<const QKeyEvent *>(event));
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;
    auto *press = static_cast<QKeyEvent *>(event);
    if (!isHeld(*press) || !(pressesOrAnswers(press->key()) || inMessageBox(watched)))
        return false;
    // Taken as the control's own so that no shortcut fires; the press itself is then dropped.
    if (type == QEvent::ShortcutOverride)
        press->accept();
    return true;
}

bool HeldKeyGuard::isHeld(const QKeyEvent &press)
{
    const unsigned long time = press.timestamp();
    // A press made up by the program itself has no moment: its own mark is all there is.
    if (time == 0)
        return press.isAutoRepeat();
    if (m_lastPress.key == press.key() && m_lastPress.time == time)
        return m_lastPress.held;
    KeyState &state = m_keys[press.key()];
    const bool atItsRelease = !state.down && state.time == time;
    const bool stillDown = state.down && time - state.time < heldAtMostMs;
    const bool held = press.isAutoRepeat() || atItsRelease || stillDown;
    state = KeyState{true, time};
    m_lastPress = Press{press.key(), time, held};
    return held;
}

void HeldKeyGuard::released(const QKeyEvent &release)
{
    if (release.timestamp() != 0)
        m_keys[release.key()] = KeyState{false, static_cast<unsigned long>(release.timestamp())};
}
