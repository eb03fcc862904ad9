/*
 * Greys out a control and gives it the locked tooltip.
 */
#include "ui/LockedControl.h"

#include <QWidget>

void showLocked(QWidget *control)
{
    control->setEnabled(false);
    control->setToolTip(lockedToolTip);
}
