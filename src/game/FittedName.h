#pragma once

#include <QString>

class QLabel;
class QRadioButton;
struct Scale;

// A name shown as it fits, shortened as every board shortens it: in smaller type when the designed
// size (at the window's scale) is too wide for its room, and cut with "…" when even the smallest
// is. The type shrinks by the same steps at every scale. The whole name is kept in the widget's
// "fullName" property.

// Under a face: the label grows with the name and stays on the line of the others.
void showFaceName(QLabel *label, const QString &name, const Scale &scale);
// Beside an answer's button, which shows "&" as is.
void showOptionName(QRadioButton *button, const QString &name, const Scale &scale);
