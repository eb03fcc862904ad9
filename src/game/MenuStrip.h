#pragma once

#include "game/BoardDesign.h"

#include <QWidget>

#include <map>

class ImageButton;

// The menu icons at the foot of the board. Only the icons show and take clicks: the strip between
// them is part of the board below.
class MenuStrip : public QWidget
{
    Q_OBJECT

public:
    explicit MenuStrip(QWidget *board);

    ImageButton *icon(BoardDesign::MenuIcon icon) const { return m_icons.at(icon); }

    // The music icon shows whether the music plays: struck through when it is off.
    void setMusicOn(bool on);
    bool musicOn() const;

signals:
    void infoRequested();
    void settingsRequested(bool withKeyboard);
    void musicOnOffRequested();
    void helpRequested();
    // The music panel is asked for; with the keyboard, when the icon had it.
    void musicChoiceRequested(bool withKeyboard);
    void closeRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitMaskToIcons();

    std::map<BoardDesign::MenuIcon, ImageButton *> m_icons;
};
