/*
 * Lays out a window built at one design size again at any factor. capture walks the widget tree
 * parents first and records each control's geometry, font, style sheet and frame line width. For
 * check and radio boxes whose sheet does not style the indicator, it also records the style's
 * indicator size. apply then rebuilds every recorded control from that record. Fonts, sheets and
 * lines change only on the first apply or a new factor; geometry changes whenever the factor or
 * the origin moves. Call capture before apply: capture clears the list and resets the scale to
 * factor 1.
 */
#include "ui/ScaledLayout.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QFrame>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>

#include <cmath>

namespace {

// Dynamic property name that growsWithText sets and apply reads back on each control.
const char growsProperty[] = "growsWithText";

bool isOwnControl(const QWidget *widget)
{
    // Leaves out other top-level windows and any child whose object name starts with qt_.
    return !widget->isWindow() && !widget->objectName().startsWith(QLatin1String("qt_"));
}

QString indicatorRule(const QWidget *widget, int side)
{
    // Any widget that is not a radio button gets the QCheckBox selector; with side 20 the rule
    // reads QCheckBox::indicator { width: 20px; height: 20px; }.
    const char *type = qobject_cast<const QRadioButton *>(widget) ? "QRadioButton" : "QCheckBox";
    return QStringLiteral("%1::indicator { width: %2px; height: %2px; }").arg(QLatin1String(type)).arg(side);
}

} // namespace

void ScaledLayout::capture(QWidget *window)
{
    m_window = window;
    m_controls.clear();
    m_scale = Scale();
    m_applied = false;
    std::vector<QWidget *> pending;
    const auto addChildren = [&pending](QWidget *parent) {
        const QObjectList &children = parent->children();
        // Children are pushed in reverse, so popping from the back visits them in their own order,
        // each parent before its children.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            auto *child = qobject_cast<QWidget *>(*it);
            if (child && isOwnControl(child))
                pending.push_back(child);
        }
    };
    addChildren(window);
    // Parents before their children, so that a child's own font is set after its parent's.
    while (!pending.empty()) {
        QWidget *widget = pending.back();
        pending.pop_back();
        Control control;
        control.widget = widget;
        control.geometry = widget->geometry();
        control.font = widget->font();
        control.styleSheet = widget->styleSheet();
        if (auto *frame = qobject_cast<QFrame *>(widget))
            control.lineWidth = frame->lineWidth();
        const bool radio = qobject_cast<QRadioButton *>(widget) != nullptr;
        // A sheet that already styles ::indicator keeps its own indicator; the size stays 0, so
        // applyStyleSheet adds no rule for it.
        if ((radio || qobject_cast<QCheckBox *>(widget)) && !control.styleSheet.contains(QLatin1String("::indicator")))
            control.indicator = widget->style()->pixelMetric(
                radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, widget);
        m_controls.push_back(control);
        // The viewport and scroll bars of a list or text box are laid out by the box itself.
        if (!qobject_cast<QAbstractScrollArea *>(widget))
            addChildren(widget);
    }
}

ScaledLayout::Control *ScaledLayout::find(QWidget *widget)
{
    for (Control &control : m_controls)
        if (control.widget == widget)
            return &control;
    return nullptr;
}

QString ScaledLayout::scaledStyleSheet(const QString &designSheet, qreal factor)
{
    // At factor 1 the design sheet comes back untouched, so lengths such as 2.5px are not rounded.
    if (factor == 1.0)
        return designSheet;
    // At factor 1.5, "border: 1px; margin: 2.5px" becomes "border: 2px; margin: 4px" (1.5 rounds
    // to 2, 3.75 to 4). A length above zero never drops below 1px, and 0px stays 0px.
    static const QRegularExpression length(QStringLiteral("(\\d+(?:\\.\\d+)?)px"));
    QString scaled;
    qsizetype last = 0;
    auto match = length.globalMatch(designSheet);
    while (match.hasNext()) {
        const QRegularExpressionMatch found = match.next();
        const qreal design = found.captured(1).toDouble();
        const int pixels = design > 0 ? std::max(1, int(std::lround(design * factor))) : 0;
        scaled += QStringView(designSheet).mid(last, found.capturedStart() - last);
        scaled += QString::number(pixels) + QStringLiteral("px");
        last = found.capturedEnd();
    }
    scaled += QStringView(designSheet).mid(last);
    return scaled;
}

void ScaledLayout::applyStyleSheet(QWidget *widget, const QString &designSheet, int indicator) const
{
    QString sheet = scaledStyleSheet(designSheet, m_scale.factor);
    // With no recorded indicator, or at factor 1, the style's own indicator is used and no rule is
    // appended.
    if (indicator > 0 && m_scale.factor != 1.0)
        sheet += indicatorRule(widget, m_scale.length(indicator));
    // An equal sheet is not set again, so repeated applies do not restyle the widget.
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

void ScaledLayout::applyLook(Control &control) const
{
    QWidget *widget = control.widget;
    widget->setFont(m_scale.font(control.font));
    applyStyleSheet(widget, control.styleSheet, control.indicator);
    if (control.lineWidth > 0)
        static_cast<QFrame *>(widget)->setLineWidth(std::max(1, m_scale.length(control.lineWidth)));
}

bool ScaledLayout::apply(const Scale &scale)
{
    // Same factor and origin after a first apply: nothing moves, and false tells the caller so.
    if (m_applied && scale.factor == m_scale.factor && scale.origin == m_scale.origin)
        return false;
    // A move of the origin alone only repositions controls; fonts and sheets are rebuilt only when
    // the factor is new or nothing was applied yet.
    const bool lookChanges = !m_applied || scale.factor != m_scale.factor;
    m_scale = scale;
    m_applied = true;
    // Deeper controls sit inside a parent that is already scaled, so they take the factor without
    // the origin. At origin (40,0) and factor 2, design x 10 inside a frame becomes x 20 in the
    // frame, not 60.
    const Scale inside{scale.factor, QPoint()};
    for (Control &control : m_controls) {
        QWidget *widget = control.widget;
        // A control destroyed since capture has a cleared QPointer and is skipped.
        if (!widget)
            continue;
        if (lookChanges)
            applyLook(control);
        QRect geometry = (widget->parentWidget() == m_window ? scale : inside).rect(control.geometry);
        if (widget->property(growsProperty).toBool())
            geometry.setSize(geometry.size().expandedTo(widget->sizeHint()));
        widget->setGeometry(geometry);
    }
    if (m_window) {
        // Scale::of reads these back, so widgets in this window report the factor actually
        // applied.
        m_window->setProperty("designScale", scale.factor);
        m_window->setProperty("designOrigin", scale.origin);
    }
    return true;
}

void ScaledLayout::setStyleSheet(QWidget *widget, const QString &designSheet)
{
    Control *control = find(widget);
    if (control)
        control->styleSheet = designSheet;
    applyStyleSheet(widget, designSheet, control ? control->indicator : 0);
}

void ScaledLayout::growsWithText(QWidget *widget)
{
    widget->setProperty(growsProperty, true);
}

void ScaledLayout::scaleFixedWindow(QWidget *window, ScaledLayout &layout, QSize designSize)
{
    layout.capture(window);
    // The origin is zero: the fixed window is exactly design size times factor, with nothing to
    // centre.
    const Scale scale{Scale::forScreen(window->screen()), QPoint()};
    layout.apply(scale);
    window->setFixedSize(scale.size(designSize));
}
