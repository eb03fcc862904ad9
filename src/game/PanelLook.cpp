/*
 * Gives the panels one shared look. yellowPanel styles an existing group box through a selector
 * keyed on its object name. panelOption makes a scaled radio button with its name, font, text
 * colour and geometry set.
 */
#include "game/PanelLook.h"

#include "ui/ScaledRadioButton.h"
#include "ui/WindowLook.h"

#include <QGroupBox>

QGroupBox *yellowPanel(QGroupBox *box, const char *name, const QFont &font, const QColor &titleColour,
                       const QRect &geometry)
{
    box->setObjectName(QLatin1String(name));
    box->setFont(font);
    box->setGeometry(geometry);
    // Because the selector is "#name", the style hits only this box and not group boxes inside it;
    // %2 is the title colour in #rrggbb form.
    box->setStyleSheet(QStringLiteral(
                           "QGroupBox#%1 { background-color: rgb(255, 255, 192); border: 2px solid rgb(200, 190, 120);"
                           " border-radius: 8px; margin-top: 0px; }"
                           "QGroupBox#%1::title { subcontrol-origin: padding; subcontrol-position: top left;"
                           " left: 8px; top: 2px; color: %2; }")
                           .arg(QLatin1String(name), titleColour.name()));
    return box;
}

QRadioButton *panelOption(QWidget *parent, const QString &name, const QString &text, const QFont &font,
                          const QColor &colour, const QRect &geometry)
{
    auto *button = new ScaledRadioButton(text, parent);
    button->setObjectName(name);
    button->setFont(font);
    setTextColour(button, colour);
    // Geometry is set last, after the font, so it is not sized from the text.
    button->setGeometry(geometry);
    return button;
}
