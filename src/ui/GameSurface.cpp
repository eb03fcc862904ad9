#include "ui/GameSurface.h"

#include "ui/Twips.h"
#include "ui/WindowLook.h"

#include <QChildEvent>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>

namespace {

bool hasFixedSize(const QWidget *page)
{
    return page->minimumSize() == page->maximumSize();
}

// A window, not full screen: most of the screen, in its middle, for a parent who wants the rest.
QRect windowedGeometry(const QScreen *screen)
{
    const QRect room = screen->availableGeometry();
    const QSize size = room.size() * 4 / 5;
    return QRect(room.center() - QPoint(size.width() / 2, size.height() / 2), size);
}

// Where the keyboard goes in a page or overlay that is shown: where it was last, else the first
// control that Tab reaches, as in a window that opens.
void giveKeyboard(QWidget *widget, QWidget *chosen = nullptr)
{
    QWidget *target = chosen && widget->isAncestorOf(chosen) && chosen->isVisibleTo(widget) ? chosen : widget->focusWidget();
    for (QWidget *w = widget->nextInFocusChain(); !target && w && w != widget; w = w->nextInFocusChain()) {
        if (widget->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(widget))
            target = w;
    }
    (target ? target : widget)->setFocus(Qt::OtherFocusReason);
}

// A page or overlay is no window of its own: screen readers know it by its caption.
void nameAfterCaption(QWidget *widget)
{
    if (widget->accessibleName().isEmpty() || widget->property("captionAsName").toBool()) {
        widget->setProperty("captionAsName", true);
        widget->setAccessibleName(widget->windowTitle());
    }
}

} // namespace

GameSurface::GameSurface(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSpel"));
    setWindowTitle(QStringLiteral("   SMOELTJES"));
    giveWindowBackground(this, true);
    auto *fullScreen = new QShortcut(QKeySequence(Qt::Key_F11), this);
    fullScreen->setObjectName(QStringLiteral("fullScreenKey"));
    connect(fullScreen, &QShortcut::activated, this, &GameSurface::toggleFullScreen);
}

void GameSurface::enter(QScreen *screen)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        // Sized for the screen before it shows: what opens at once is laid out at its factor.
        setGeometry(screen->geometry());
    }
    // Made before it is asked full screen, so that the window system has it so from the first frame.
    winId();
    showFullScreen();
    activateWindow();
}

void GameSurface::toggleFullScreen()
{
    if (!isFullScreen()) {
        showFullScreen();
        return;
    }
    showNormal();
    if (const QScreen *screen = this->screen())
        setGeometry(windowedGeometry(screen));
}

void GameSurface::showPage(QWidget *page)
{
    if (!page)
        return;
    if (QWidget *before = topPage(); before && before != page)
        before->hide();
    m_pages.removeAll(page);
    m_pages.append(page);
    // Taking it in forgets where its keyboard was put: a page that opens on a chosen control keeps it.
    QWidget *chosen = page->focusWidget();
    if (page->parentWidget() != this)
        page->setParent(this, Qt::Widget);
    nameAfterCaption(page);
    // A small page stands on the surface's own backdrop, its tiles running on without a seam.
    if (hasFixedSize(page))
        page->setAutoFillBackground(false);
    place(page);
    page->show();
    // Pages lie under the overlays.
    for (const QPointer<QWidget> &overlay : std::as_const(m_overlays))
        if (overlay)
            overlay->raise();
    giveKeyboard(page, chosen);
    showTitle();
}

QWidget *GameSurface::page() const
{
    return topPage();
}

QWidget *GameSurface::topPage() const
{
    for (auto it = m_pages.crbegin(); it != m_pages.crend(); ++it)
        if (*it && !(*it)->isHidden())
            return *it;
    return nullptr;
}

void GameSurface::addOverlay(QWidget *overlay)
{
    m_overlays.removeAll(nullptr);
    m_overlays.append(overlay);
    QWidget *chosen = overlay->focusWidget();
    if (overlay->parentWidget() != this)
        overlay->setParent(this, Qt::Widget);
    nameAfterCaption(overlay);
    overlay->setGeometry(rect());
    overlay->show();
    overlay->raise();
    giveKeyboard(overlay, chosen);
    showTitle();
}

GameSurface *GameSurface::of(const QWidget *widget)
{
    return widget ? qobject_cast<GameSurface *>(widget->window()) : nullptr;
}

void GameSurface::place(QWidget *child)
{
    if (m_overlays.contains(child)) {
        child->setGeometry(rect());
    } else if (hasFixedSize(child)) {
        // A page designed small stands in the middle of the backdrop, at the factor of the screen.
        child->move(std::max(0, (width() - child->width()) / 2), std::max(0, (height() - child->height()) / 2));
    } else {
        child->setGeometry(rect());
    }
}

void GameSurface::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Everything drawn in the surface goes by the board's factor at the surface's size.
    setProperty("designScale", Scale::fitting(size()).factor);
    for (const QPointer<QWidget> &page : std::as_const(m_pages))
        if (page)
            place(page);
    for (const QPointer<QWidget> &overlay : std::as_const(m_overlays))
        if (overlay)
            place(overlay);
}

void GameSurface::childEvent(QChildEvent *event)
{
    QWidget::childEvent(event);
    if (event->added() && event->child()->isWidgetType())
        event->child()->installEventFilter(this);
    if (event->removed()) {
        showTitle();
        returnKeyboard();
    }
}

void GameSurface::returnKeyboard()
{
    // When a box or page goes, the keyboard goes to what lies on top now, as when a dialog closes:
    // else the next key would land nowhere until the player pressed Tab.
    QWidget *top = nullptr;
    for (auto it = m_overlays.crbegin(); !top && it != m_overlays.crend(); ++it)
        if (*it && !(*it)->isHidden())
            top = *it;
    if (!top)
        top = topPage();
    if (!top)
        return;
    const QWidget *focus = focusWidget();
    if (focus && focus->isVisible() && top->isAncestorOf(focus))
        return;
    giveKeyboard(top);
}

bool GameSurface::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::WindowTitleChange:
        if (auto *child = qobject_cast<QWidget *>(watched);
            child && child->parent() == this && (m_pages.contains(child) || m_overlays.contains(child))) {
            nameAfterCaption(child);
            if (event->type() != QEvent::WindowTitleChange)
                returnKeyboard();
        }
        if (watched->parent() == this)
            showTitle();
        break;
    case QEvent::ZOrderChange:
        if (watched->parent() == this)
            showTitle();
        break;
    case QEvent::Resize:
        // A small page that changed its size stands in the middle again.
        if (auto *child = qobject_cast<QWidget *>(watched); child && m_pages.contains(child) && hasFixedSize(child))
            place(child);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void GameSurface::showTitle()
{
    // The caption of what lies on top and has one: an overlay such as the info screen, else the page.
    const QObjectList &children = this->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        auto *child = qobject_cast<QWidget *>(*it);
        if (!child || child->isHidden() || child->windowTitle().isEmpty())
            continue;
        if (!m_pages.contains(child) && !m_overlays.contains(child))
            continue;
        if (windowTitle() != child->windowTitle())
            setWindowTitle(child->windowTitle());
        return;
    }
}
