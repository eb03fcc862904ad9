/*
 * Fits a name into a fixed width on a label or radio button. The shared template sets the scaled
 * designed font and shrinks it step by step down to a floor. If the name is still too wide, it
 * cuts the name with an ellipsis and keeps the whole name in the "fullName" property. Each public
 * function picks its own font and room, then places the widget.
 */
#include "game/FittedName.h"

#include "game/BoardDesign.h"
#include "game/ShownName.h"
#include "ui/Twips.h"

#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QVariant>

#include <algorithm>
#include <type_traits>

namespace {

template <typename Widget>
void showName(Widget *widget, const QFont &designed, const QString &name, int room, const Scale &scale)
{
    // A button takes a single "&" as a shortcut marker, so for buttons every "&" is doubled before
    // display; labels get the text unchanged.
    const bool button = std::is_base_of_v<QAbstractButton, Widget>;
    auto plain = [button](QString text) { return button ? text.replace(QLatin1Char('&'), QStringLiteral("&&")) : text; };
    QString text = shownName(name);
    QFont font = scale.font(designed);
    const qreal smallest = BoardDesign::smallestNamePoints * scale.factor;
    const qreal step = scale.factor;
    const int pixels = scale.length(px(room));
    widget->setFont(font);
    widget->setText(plain(text));
    // Each pass lowers the size by one scale factor, and std::max stops the last step at the
    // floor, so the loop always ends. At factor 1 from 20.25 points it tries 19.25, then 18.25,
    // and so on.
    while (widget->sizeHint().width() > pixels && font.pointSizeF() > smallest) {
        font.setPointSizeF(std::max(smallest, font.pointSizeF() - step));
        widget->setFont(font);
    }
    const int overflow = widget->sizeHint().width() - pixels;
    if (overflow > 0) {
        const QFontMetrics metrics(font);
        // The allowed width is the text's own advance less the overflow, so the widget's hint
        // should come down by about that many pixels.
        text = metrics.elidedText(text, Qt::ElideRight, metrics.horizontalAdvance(text) - overflow);
        widget->setText(plain(text));
    }
    widget->setProperty("fullName", name);
}

} // namespace

void showFaceName(QLabel *label, const QString &name, const Scale &scale)
{
    const QFont designed = arial(20.25, true);
    showName(label, designed, name, BoardDesign::nameRoom, scale);
    label->adjustSize();
    // A name in smaller type stays on the line of the others.
    const int lift = (QFontMetrics(scale.font(designed)).height() - QFontMetrics(label->font()).height()) / 2;
    // "designedTop" holds the unscaled top, so the label is placed from the design again on every
    // call rather than drifting.
    label->move(label->x(), scale.y(label->property("designedTop").toInt()) + lift);
}

void showOptionName(QRadioButton *button, const QString &name, const Scale &scale)
{
    showName(button, arial(18, true), name, BoardDesign::optionRoom, scale);
    // The button keeps at least its designed width of 1815 twips, however short the name.
    button->resize(std::max(button->sizeHint().width(), scale.length(px(1815))), button->height());
}
