#pragma once

#include <QColor>
#include <QString>

class QFont;
class QIcon;
class QLabel;
class QWidget;

// The look the game's windows share.

void setTextColour(QWidget *widget, const QColor &colour);

// A label that shows its text as plain text, never as markup.
QLabel *plainLabel(QWidget *parent, const QString &name, const QString &text, const QFont &font,
                   const QColor &colour);

// Light grey, with the game's pastel tile over it when `tiled`.
void giveWindowBackground(QWidget *window, bool tiled);

// The white and the menu-coloured line that frame the play area at its right and bottom.
void addPlayAreaLines(QWidget *window);

// The program's icon for every window, in the small sizes window managers show. Set after the splash
// is up: the splash needs none, and making it takes longer than anything the splash does.
QIcon programIcon();
