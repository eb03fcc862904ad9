#pragma once

#include <QColor>
#include <QString>

class QFont;
class QGroupBox;
class QRadioButton;
class QRect;
class QWidget;

// The look the board's panels share: a rounded light-yellow box with its title inside the frame,
// and the round options on it.
QGroupBox *yellowPanel(QGroupBox *box, const char *name, const QFont &font, const QColor &titleColour,
                       const QRect &geometry);
QRadioButton *panelOption(QWidget *parent, const QString &name, const QString &text, const QFont &font,
                          const QColor &colour, const QRect &geometry);
