#pragma once

#include <QString>

class QWidget;

// A control whose setting the administrator fixed for every user: shown, greyed, and saying why.
inline const QString lockedToolTip = QStringLiteral("ingesteld door de beheerder");
void showLocked(QWidget *control);
