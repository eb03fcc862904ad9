#pragma once

#include <QPointer>
#include <QWidget>

class QScreen;

// The game's one window: full screen without a frame, every page and box of the game inside it.
// A page fills it, or, when it has a fixed size, stands in its middle on the game's backdrop.
// Overlays lie over the pages. Its title is the one of what lies on top: a page's own caption,
// the board's scrolling one while a board shows. F11 switches between full screen and a window.
class GameSurface : public QWidget
{
    Q_OBJECT

public:
    explicit GameSurface(QWidget *parent = nullptr);

    // Shows the surface full screen on `screen` (the primary screen when none is given).
    void enter(QScreen *screen = nullptr);
    void toggleFullScreen();

    // Puts `page` in the surface and shows it over the page before, which stays as it is (hidden)
    // until its owner closes it.
    void showPage(QWidget *page);
    // The page on top, or null.
    QWidget *page() const;
    // Lays `overlay` over everything in the surface, filling it, and gives it the keyboard.
    void addOverlay(QWidget *overlay);

    // The surface `widget` lies in, or null when it stands alone.
    static GameSurface *of(const QWidget *widget);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void childEvent(QChildEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place(QWidget *child);
    void showTitle();
    void returnKeyboard();
    QWidget *topPage() const;

    QList<QPointer<QWidget>> m_pages;
    QList<QPointer<QWidget>> m_overlays;
};
