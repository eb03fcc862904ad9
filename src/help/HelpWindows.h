#pragma once

#include <QList>
#include <QPointer>
#include <QString>

class HelpWindow;
class QWidget;

// Keeps track of the open help windows so that a board can close them all at once (a click on
// its background, or the board closing). The program owns one and hands it to the boards.
class HelpWindows
{
public:
    explicit HelpWindows(QString helpFile);
    HelpWindows(const HelpWindows &) = delete;
    HelpWindows &operator=(const HelpWindows &) = delete;

    // Opens another help window beside the board (each call a new one), shows it and gives it the
    // keyboard.
    HelpWindow *open(QWidget *board);
    // Closes every help window that is still open, each as its own "Sluiten" does.
    void closeAll();
    QList<HelpWindow *> openWindows() const;

private:
    QString m_helpFile;
    QList<QPointer<HelpWindow>> m_windows;
};
