/*
 * Builds one image button for each entry of the design's icon table on a widget covering the whole
 * play area. Each click is wired to one of the strip's signals, and tab focus is ordered by each
 * icon's left edge. A mask cut to the icons' rectangles lets clicks between them pass to the
 * board. An event filter on every button rebuilds that mask whenever a button moves or resizes.
 */
#include "game/MenuStrip.h"

#include "ui/ImageButton.h"
#include "ui/Picture.h"
#include "ui/Twips.h"

#include <QEvent>
#include <QRegion>

using BoardDesign::MenuIcon;

MenuStrip::MenuStrip(QWidget *board)
    : QWidget(board)
{
    using namespace BoardDesign;
    // Over the whole play area, so each icon stands exactly where the design puts it at every scale.
    setGeometry(QRect(QPoint(0, 0), Scale::designArea));
    // Keyed by designed left edge, so iterating the map visits the icons in the order they appear
    // on screen.
    std::map<int, QWidget *> leftToRight;
    for (const MenuIconLayout &layout : menuIcons) {
        auto *button = new ImageButton(this);
        button->setObjectName(QLatin1String(layout.name));
        button->setPicture(storedPicture(QLatin1String(layout.picture)));
        button->setToolTipAndName(QString::fromLatin1(layout.tip));
        button->setGeometry(twipsRect(layout.left, menuIconTop, menuIconSide, menuIconSide));
        // The strip watches its own buttons so that scaling, which moves and resizes them, reaches
        // fitMaskToIcons.
        button->installEventFilter(this);
        m_icons[layout.icon] = button;
        leftToRight[layout.left] = button;
    }
    connect(icon(MenuIcon::Info), &QAbstractButton::clicked, this, &MenuStrip::infoRequested);
    connect(icon(MenuIcon::Settings), &QAbstractButton::clicked, this,
            [this] { emit settingsRequested(icon(MenuIcon::Settings)->hasFocus()); });
    connect(icon(MenuIcon::Music), &QAbstractButton::clicked, this, &MenuStrip::musicOnOffRequested);
    connect(icon(MenuIcon::Help), &QAbstractButton::clicked, this, &MenuStrip::helpRequested);
    connect(icon(MenuIcon::MusicChoice), &QAbstractButton::clicked, this,
            [this] { emit musicChoiceRequested(icon(MenuIcon::MusicChoice)->hasFocus()); });
    connect(icon(MenuIcon::Close), &QAbstractButton::clicked, this, &MenuStrip::closeRequested);

    // Tab walks the strip from left to right, as it is seen.
    QWidget *previous = nullptr;
    for (const auto &[left, button] : leftToRight) {
        if (previous)
            setTabOrder(previous, button);
        previous = button;
    }
    fitMaskToIcons();
    // The strip starts with the music shown as playing.
    setMusicOn(true);
}

void MenuStrip::setMusicOn(bool on)
{
    ImageButton *music = icon(MenuIcon::Music);
    music->setCrossedOut(!on);
    // The tooltip keeps its designed text; a screen reader hears the state beside it.
    music->setAccessibleDescription(on ? QStringLiteral("muziek aan") : QStringLiteral("muziek uit"));
}

bool MenuStrip::musicOn() const
{
    // The state is read back from the button's cross, so the strip keeps no separate flag.
    return !icon(MenuIcon::Music)->isCrossedOut();
}

bool MenuStrip::eventFilter(QObject *watched, QEvent *event)
{
    // A moved or resized icon makes the old mask wrong; the event is still passed on untouched.
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        fitMaskToIcons();
    return QWidget::eventFilter(watched, event);
}

void MenuStrip::fitMaskToIcons()
{
    QRegion icons;
    for (const auto &[kind, button] : m_icons)
        icons += button->geometry();
    setMask(icons);
}
