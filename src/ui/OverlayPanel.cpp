/*
 * Lays a veil and a card either over the window of a given widget or, with none, in a frameless
 * window of its own. The constructor builds the card and its vertical layout at the window's
 * factor and installs two event filters: one on the host window, one on the application. A
 * subclass fills content() and calls open(), which remembers where the keyboard was, sizes and
 * places the card, then gives the keyboard to the card's first control. While the panel is shown,
 * fit() runs again on each host resize. Escape goes to cancelled(), and Enter with no button
 * focused goes to confirmed(); the destructor hands the keyboard back.
 */
#include "ui/OverlayPanel.h"

#include "ui/ScaledLayout.h"
#include "ui/WindowLook.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Room kept free around the card, in design pixels.
constexpr int screenMargin = 16;

// True for Return, Enter, Escape, Space or a letter. Ctrl, Alt or Meta rule a key out, but Shift
// alone does not, so Shift+A still counts.
bool answersBox(const QKeyEvent *key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const int code = key->key();
    return code == Qt::Key_Return || code == Qt::Key_Enter || code == Qt::Key_Escape || code == Qt::Key_Space
        || (code >= Qt::Key_A && code <= Qt::Key_Z);
}

// Screen readers take a box for what it is: a message is an alert, anything else a dialog.
QAccessibleInterface *accessibleBox(const QString &className, QObject *object)
{
    // Qt asks with each class name up the object's class chain, so an OverlayBox is matched here
    // too; any other name gets null and is left to other factories.
    if (className != QLatin1String("OverlayPanel"))
        return nullptr;
    auto *panel = static_cast<QWidget *>(object);
    // A box with a text field is announced as a dialog, not an alert, even though it is an
    // OverlayBox.
    const bool message = panel->inherits("OverlayBox") && !panel->findChild<QLineEdit *>();
    return new QAccessibleWidget(panel, message ? QAccessible::AlertMessage : QAccessible::Dialog);
}

} // namespace

// The anchor is kept only when `over` is not itself a window, so passing a window centres the
// card.
OverlayPanel::OverlayPanel(QWidget *over)
    : QWidget(over ? over->window() : nullptr, over ? Qt::Widget : Qt::Window | Qt::FramelessWindowHint)
    , m_host(over ? over->window() : nullptr)
    , m_anchor(over && !over->isWindow() ? over : nullptr)
{
    // A function-local static is set up once per process, so the factory is installed only once
    // however many panels are made.
    static const bool roleKnown = (QAccessible::installFactory(accessibleBox), true);
    Q_UNUSED(roleKnown);
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_scale = Scale{Scale::of(over), QPoint()};
    // The panel never takes the keyboard itself; open() hands it to a control in the card.
    setFocusPolicy(Qt::NoFocus);

    m_card = new QFrame(this);
    m_card->setObjectName(QStringLiteral("kaart"));
    m_card->setStyleSheet(ScaledLayout::scaledStyleSheet(
        QStringLiteral("QFrame#kaart { background-color: rgb(255, 255, 192); border: 3px solid rgb(200, 190, 120);"
                       " border-radius: 14px; }"),
        m_scale.factor));
    m_content = new QVBoxLayout(m_card);
    const int margin = m_scale.length(18);
    m_content->setContentsMargins(margin, margin, margin, margin);
    m_content->setSpacing(m_scale.length(14));

    // Lets eventFilter refit the card whenever the window it covers is resized.
    if (m_host)
        m_host->installEventFilter(this);
    // Application-wide, so Shortcut events sent to any object in the program pass through
    // eventFilter.
    qApp->installEventFilter(this);
}

OverlayPanel::~OverlayPanel()
{
    qApp->removeEventFilter(this);
    // The keyboard goes back to where it was before the box.
    if (m_focusBefore && m_focusBefore->isVisible())
        m_focusBefore->setFocus(Qt::OtherFocusReason);
}

QFont OverlayPanel::scaledFont(qreal points, bool bold) const
{
    return m_scale.font(arial(points, bold));
}

void OverlayPanel::setWidths(int least, int most)
{
    m_leastWidth = least;
    m_mostWidth = most;
}

void OverlayPanel::open()
{
    // Read before show() and setFocus(), which would make one of the card's controls the focus
    // widget.
    m_focusBefore = QApplication::focusWidget();
    // Fitted before showing, so the card never appears at its old size or place.
    fit();
    show();
    if (isWindow())
        activateWindow();
    else
        raise();
    const QList<QWidget *> chain = focusChain();
    QWidget *first = m_card->focusWidget();
    // The card's last focused control is kept if it can still take Tab; otherwise the first
    // control in the chain, or the card itself when there is none.
    if (!first || !chain.contains(first))
        first = chain.value(0, m_card);
    first->setFocus(Qt::OtherFocusReason);
}

void OverlayPanel::fit()
{
    // Activated first so that the size hints include widgets added since the last layout pass.
    m_content->activate();
    const QSize room = m_host ? m_host->size() : QSize(1920, 1080);
    const int margin = m_scale.length(screenMargin);
    // With scaled widths 420 and 700, a 600-wide host and margin 16: widest = min(700, 568) = 568.
    // A 300 hint then clamps to min(420, 568) = 420. Capping the least width keeps the clamp's low
    // bound at or below its high bound.
    const int widest = std::max(1, std::min(m_scale.length(m_mostWidth), room.width() - 2 * margin));
    const int cardWidth =
        std::clamp(m_card->sizeHint().width(), std::min(m_scale.length(m_leastWidth), widest), widest);
    const int cardHeight = std::min(m_content->hasHeightForWidth() ? m_content->totalHeightForWidth(cardWidth)
                                                                   : m_content->totalSizeHint().height(),
                                    room.height() - 2 * margin);
    // At least 1 high even when the host is shorter than two margins.
    m_card->setFixedSize(cardWidth, std::max(1, cardHeight));

    if (!m_host) {
        // Alone: a frameless window the size of its card, in the middle of the screen.
        resize(m_card->size() + QSize(2 * margin, 2 * margin));
        m_card->move(margin, margin);
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        return;
    }
    // Over a host, the panel covers the whole window so that the veil catches every click on it.
    setGeometry(m_host->rect());
    QPoint centre = rect().center();
    if (m_anchor && m_anchor->isVisible())
        centre = m_anchor->mapTo(m_host, m_anchor->rect().center());
    QRect place(QPoint(), m_card->size());
    place.moveCenter(centre);
    // Whole on the window, whatever it stands over.
    place.moveLeft(std::clamp(place.left(), margin, std::max(margin, width() - margin - place.width())));
    place.moveTop(std::clamp(place.top(), margin, std::max(margin, height() - margin - place.height())));
    m_card->move(place.topLeft());
}

QList<QWidget *> OverlayPanel::focusChain() const
{
    QList<QWidget *> chain;
    for (QWidget *w = m_card->nextInFocusChain(); w && w != m_card; w = w->nextInFocusChain()) {
        if (m_card->isAncestorOf(w) && w->isEnabled() && !w->isHidden() && (w->focusPolicy() & Qt::TabFocus))
            chain.append(w);
    }
    return chain;
}

bool OverlayPanel::focusNextPrevChild(bool next)
{
    // Round and round in the card: nothing behind the veil takes the keyboard.
    const QList<QWidget *> chain = focusChain();
    if (chain.isEmpty())
        return true;
    const qsizetype at = chain.indexOf(QApplication::focusWidget());
    const qsizetype count = chain.size();
    // Going back from the first of 3 controls gives (0 + 2) % 3 = 2, the last; focus outside the
    // chain starts at the first.
    const qsizetype to = at < 0 ? 0 : (at + (next ? 1 : count - 1)) % count;
    chain[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // True even with an empty chain, so Tab never reaches the widgets behind the veil.
    return true;
}

bool OverlayPanel::event(QEvent *event)
{
    // The keys that answer a box are the box's: the window's shortcuts (Enter on the board) wait.
    if (event->type() == QEvent::ShortcutOverride && answersBox(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

bool OverlayPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host && event->type() == QEvent::Resize && isVisible())
        fit();
    // A shortcut of what lies under the veil (a button's letter) does not fire; the window's own do.
    if (event->type() == QEvent::Shortcut && isVisible()) {
        // A Shortcut event may be sent to a QShortcut or QAction, not a widget; its parent then
        // stands for it.
        QObject *owner = watched->isWidgetType() ? watched : watched->parent();
        auto *widget = qobject_cast<QWidget *>(owner);
        // Returning true swallows the shortcut. This only happens for widgets in the same window
        // that are neither the host itself nor inside the panel.
        if (widget && widget != m_host && widget->window() == window() && !isAncestorOf(widget))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void OverlayPanel::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Cancel)) {
        cancelled();
        return;
    }
    const int key = event->key();
    // Only a bare Return or Enter; the keypad flag is the one modifier allowed.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(event->modifiers() & ~Qt::KeypadModifier)) {
        auto *button = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
        if (button && isAncestorOf(button) && button->isEnabled())
            button->click();
        else
            confirmed();
        return;
    }
    // Any other key goes to QWidget, which ignores it so that it travels on to the parent.
    QWidget::keyPressEvent(event);
}

void OverlayPanel::mousePressEvent(QMouseEvent *event)
{
    // A click on the veil reaches nothing under it.
    event->accept();
}

void OverlayPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Translucent veil over a host; an opaque background when the panel is its own window.
    if (m_host)
        painter.fillRect(rect(), QColor(20, 30, 70, 120));
    else
        painter.fillRect(rect(), QColor(224, 224, 224));
}

void OverlayPanel::addHeading(const QString &title)
{
    setAccessibleName(title);
    QLabel *heading = plainLabel(m_card, QStringLiteral("lblTitel"), title, scaledFont(20, true), QColor(0, 0, 192));
    heading->setAlignment(Qt::AlignCenter);
    m_content->addWidget(heading);
}
