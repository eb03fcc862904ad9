#include "help/HelpWindows.h"

#include "help/HelpWindow.h"

HelpWindows::HelpWindows(QString helpFile)
    : m_helpFile(std::move(helpFile))
{
}

HelpWindow *HelpWindows::open(QWidget *board)
{
    m_windows.removeAll(nullptr);
    auto *window = new HelpWindow(m_helpFile, board);
    m_windows.append(window);
    window->show();
    window->raise();
    // The keyboard comes along, so that Escape closes what it opened.
    if (window->isWindow())
        window->activateWindow();
    window->setFocus(Qt::OtherFocusReason);
    return window;
}

void HelpWindows::closeAll()
{
    // Closing deletes a window later; the guarded pointers forget it then.
    const QList<QPointer<HelpWindow>> windows = m_windows;
    for (const QPointer<HelpWindow> &window : windows) {
        if (window && window->isVisible())
            window->closeWindow();
    }
    m_windows.removeAll(nullptr);
}

QList<HelpWindow *> HelpWindows::openWindows() const
{
    QList<HelpWindow *> open;
    for (const QPointer<HelpWindow> &window : m_windows) {
        if (window && window->isVisible())
            open.append(window.data());
    }
    return open;
}
