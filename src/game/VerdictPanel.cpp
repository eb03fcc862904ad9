/*
 * Draws the verdict as a bubble with a pointed tail on its left, with title, name, text and OK
 * laid out inside. place stores the scale factor and tail height, sets the geometry and rescales
 * fonts, margins and button. showVerdict fills in the texts and colours. Both end in fitName, and
 * paintEvent draws the outline from what place stored.
 */
#include "game/VerdictPanel.h"

#include "game/BoardDesign.h"
#include "game/ShownName.h"
#include "ui/ColourButton.h"
#include "ui/ScaledLayout.h"
#include "ui/Twips.h"
#include "ui/WindowLook.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// In design pixels and points, at the board's factor 1.
constexpr int padding = 14;
constexpr int tail = 22;
constexpr int corner = 18;
constexpr int line = 3;
constexpr int shadow = 5;
constexpr qreal titlePoints = 26;
constexpr qreal namePoints = 40;
constexpr qreal smallestNamePoints = 18;
constexpr qreal textPoints = 17;
constexpr qreal okPoints = 24;
const QSize okSize(150, 56);

const QColor bubbleFill(255, 255, 224);
const QColor rightColour(0, 128, 0);
// Warm, not alarming: a child who was wrong is helped, not scolded.
const QColor wrongColour(200, 90, 0);
const QColor rightEdge(70, 170, 70);
const QColor wrongEdge(235, 160, 70);

} // namespace

VerdictPanel::VerdictPanel(QWidget *board)
    : QGroupBox(board)
{
    setObjectName(QStringLiteral("verdictPanel"));
    setFocusPolicy(Qt::NoFocus);
    m_title = plainLabel(this, QStringLiteral("lblVerdictTitle"), QString(), arial(titlePoints, true), rightColour);
    m_name = plainLabel(this, QStringLiteral("lblVerdictName"), QString(), arial(namePoints, true), BoardDesign::navy);
    m_text = plainLabel(this, QStringLiteral("lblVerdictText"), QString(), arial(textPoints, true), BoardDesign::navy);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_ok = new ColourButton(QStringLiteral("OK"), QColor(255, 255, 0), this);
    m_ok->setObjectName(QStringLiteral("cmdVerdictOK"));
    // The button's own sheet is kept so that place scales it from the original each time, never
    // from an already scaled one.
    m_okSheet = m_ok->styleSheet();

    auto *column = new QVBoxLayout(this);
    column->addWidget(m_title);
    column->addWidget(m_name);
    column->addWidget(m_text, 1);
    auto *foot = new QHBoxLayout;
    foot->addStretch(1);
    foot->addWidget(m_ok);
    column->addLayout(foot);
    place(geometry(), 0, Scale());
    hide();
}

QAbstractButton *VerdictPanel::okButton() const
{
    return m_ok;
}

int VerdictPanel::tailLength() const
{
    return qRound(tail * m_factor);
}

void VerdictPanel::showVerdict(const AnswerMessage &message, const QString &rightName, bool right)
{
    m_right = right;
    // Shown as the board shows its lines: a line break, not the two characters of one.
    const QString text = QString(message.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_title->setText(message.title);
    setTextColour(m_title, right ? rightColour : wrongColour);
    m_fullName = rightName;
    m_name->setAccessibleName(rightName);
    fitName();
    m_text->setText(text);
    setAccessibleName(message.title);
    setAccessibleDescription(text);
    show();
    m_ok->setFocus(Qt::OtherFocusReason);
    update();
}

void VerdictPanel::place(const QRect &bubble, int tipY, const Scale &scale)
{
    m_factor = scale.factor;
    // Stored relative to the bubble's top, because paintEvent draws in the panel's own
    // coordinates.
    m_tipY = tipY - bubble.top();
    const int pad = scale.length(padding);
    const int edge = scale.length(line + shadow);
    // The left margin also clears the tail, and the right and bottom margins clear the outline and
    // its shadow, so no child widget covers them.
    layout()->setContentsMargins(tailLength() + pad, pad, pad + edge, pad + edge);
    layout()->setSpacing(scale.length(4));
    m_title->setFont(scale.font(arial(titlePoints, true)));
    m_text->setFont(scale.font(arial(textPoints, true)));
    m_ok->setFont(scale.font(arial(okPoints, true)));
    m_ok->setMinimumSize(scale.size(okSize));
    m_ok->setStyleSheet(ScaledLayout::scaledStyleSheet(m_okSheet, scale.factor));
    setGeometry(bubble);
    fitName();
    update();
}

void VerdictPanel::fitName()
{
    // As large as the room allows, down to a size still large beside the text, then cut.
    const QString name = shownName(m_fullName);
    const QMargins margins = layout()->contentsMargins();
    // At least one pixel, so a panel with no width yet still has a room to elide into.
    const int room = std::max(1, contentsRect().width() - margins.left() - margins.right());
    const Scale scale{m_factor, QPoint()};
    QFont font = scale.font(arial(namePoints, true));
    // Tries 40, 38 and so on down to 18 points and keeps the first that fits; if none does, the
    // 18-point font stays and the name is cut with an ellipsis.
    for (qreal points = namePoints; points >= smallestNamePoints; points -= 2) {
        font = scale.font(arial(points, true));
        if (QFontMetrics(font).horizontalAdvance(name) <= room)
            break;
    }
    m_name->setFont(font);
    m_name->setText(QFontMetrics(font).elidedText(name, Qt::ElideRight, room));
}

void VerdictPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal pen = std::max(1.0, line * m_factor);
    const qreal drop = shadow * m_factor;
    const qreal round = corner * m_factor;
    // The body leaves the tail's length free on the left, and half the pen plus the shadow on the
    // other sides: at factor 1 that is 22 left, 1.5 top and 6.5 right and bottom.
    const QRectF body = QRectF(rect()).adjusted(tailLength(), pen / 2, -pen / 2 - drop, -pen / 2 - drop);
    QPainterPath bubble;
    bubble.addRoundedRect(body, round, round);
    // The tail points at the face the verdict is about.
    const qreal half = 16 * m_factor;
    // The tail's base, 32 pixels high at factor 1, must meet the straight part of the left edge,
    // so the tip stays at least 18 + 16 = 34 pixels from the body's top and bottom.
    const qreal tipY = std::clamp<qreal>(m_tipY, body.top() + round + half, body.bottom() - round - half);
    QPainterPath pointer;
    pointer.moveTo(body.left() + round, tipY - half);
    pointer.lineTo(pen / 2, tipY);
    pointer.lineTo(body.left() + round, tipY + half);
    pointer.closeSubpath();
    // Merged into one outline, so the stroke runs round the tail without a line where it joins the
    // body.
    bubble = bubble.united(pointer).simplified();
    // The shadow is the same shape shifted by the drop and filled first, so the bubble covers all
    // of it but its lower-right edge.
    painter.fillPath(bubble.translated(drop, drop), QColor(0, 0, 0, 45));
    painter.fillPath(bubble, bubbleFill);
    painter.strokePath(bubble, QPen(m_right ? rightEdge : wrongEdge, pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}
