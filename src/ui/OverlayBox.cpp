/*
 * Builds a message or question box on an overlay panel and waits for its answer in a nested event
 * loop. The constructor lays out the heading, an information mark, the text and an empty button
 * row; addButton and addField then fill it. run opens the box and blocks until answer, a close, or
 * the destructor ends its loop. While run waits, the box is on a shared list, so waiting finds the
 * latest box still open. Keys reach it through cancelled, confirmed and keyPressEvent.
 */
#include "ui/OverlayBox.h"

#include "ui/ColourButton.h"
#include "ui/HeldKeyGuard.h"
#include "ui/ScaledLayout.h"
#include "ui/WindowLook.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Boxes whose run is waiting, oldest first. A box nested inside another's wait comes after it.
QList<OverlayBox *> &waitingBoxes()
{
    static QList<OverlayBox *> boxes;
    return boxes;
}

// A round mark drawn at `side` pixels: a tick for yes, a cross for no, an "i" for information.
QPixmap mark(int side, qreal ratio, QChar kind)
{
    // The pixmap holds side × ratio device pixels but reports side logical pixels: a side of 40 at
    // ratio 2 is 80 by 80 pixels, drawn 40 wide.
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The circle is inset 4% on each side so its outline's width fits inside the pixmap.
    const QRectF round(side * 0.04, side * 0.04, side * 0.92, side * 0.92);
    const QColor face = kind == QLatin1Char('v') ? QColor(40, 160, 60)
                        : kind == QLatin1Char('x') ? QColor(210, 60, 50)
                                                   : QColor(30, 90, 210);
    painter.setPen(QPen(face.darker(140), side * 0.05));
    painter.setBrush(face);
    painter.drawEllipse(round);
    QPen line(Qt::white, side * 0.13, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(line);
    painter.setBrush(Qt::NoBrush);
    if (kind == QLatin1Char('v')) {
        QPainterPath tick;
        tick.moveTo(side * 0.27, side * 0.52);
        tick.lineTo(side * 0.44, side * 0.69);
        tick.lineTo(side * 0.74, side * 0.33);
        painter.drawPath(tick);
    } else if (kind == QLatin1Char('x')) {
        painter.drawLine(QPointF(side * 0.32, side * 0.32), QPointF(side * 0.68, side * 0.68));
        painter.drawLine(QPointF(side * 0.68, side * 0.32), QPointF(side * 0.32, side * 0.68));
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPointF(side * 0.5, side * 0.27), side * 0.08, side * 0.08);
        painter.drawRoundedRect(QRectF(side * 0.42, side * 0.40, side * 0.16, side * 0.38), side * 0.04, side * 0.04);
    }
    return pixmap;
}

struct ButtonLook
{
    QString text;
    QColor face;
    QChar mark;
};

// Each answer's caption, button face and mark; any answer not listed here is shown as OK.
ButtonLook lookOf(OverlayBox::Answer answer)
{
    switch (answer) {
    case OverlayBox::Answer::Yes:
        return {QStringLiteral("&Ja"), QColor(170, 235, 150), QLatin1Char('v')};
    case OverlayBox::Answer::No:
        return {QStringLiteral("&Nee"), QColor(255, 190, 170), QLatin1Char('x')};
    case OverlayBox::Answer::Cancel:
        return {QStringLiteral("Annuleren"), QColor(255, 190, 170), QLatin1Char('x')};
    default:
        return {QStringLiteral("OK"), QColor(170, 235, 150), QLatin1Char('v')};
    }
}

} // namespace

OverlayBox::OverlayBox(QWidget *over, const QString &title, const QString &text)
    : OverlayPanel(over)
    , m_title(title)
    , m_text(text)
{
    setObjectName(QStringLiteral("frmBericht"));
    setWidths(420, 760);
    addHeading(title);

    const QFont textFont = scaledFont(18, true);
    const int line = QFontMetrics(textFont).height();
    auto *row = new QHBoxLayout;
    row->setSpacing(scale().length(16));
    auto *sign = new QLabel(card());
    sign->setObjectName(QStringLiteral("imgTeken"));
    sign->setPixmap(mark(2 * line, devicePixelRatioF(), QLatin1Char('i')));
    sign->setFixedSize(2 * line, 2 * line);
    row->addWidget(sign, 0, Qt::AlignTop);
    const QString shown = text;
    m_message = plainLabel(card(), QStringLiteral("lblTekst"), shown, textFont, QColor(0, 0, 128));
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Each line on one line when the window has room for it; wrapped at the card's edge when not.
    const int natural = QFontMetrics(textFont).boundingRect(QRect(0, 0, 100000, 100000), 0, shown).width() + 2;
    // The minimum is capped below the card's widest scaled width, less the mark and the row's
    // spacing. A text too long for that wraps instead of widening the card.
    m_message->setMinimumWidth(std::min(natural, scale().length(760 - 36) - 2 * line - scale().length(16)));
    row->addWidget(m_message, 1);
    content()->addLayout(row);

    m_buttonRow = new QWidget(card());
    auto *buttons = new QHBoxLayout(m_buttonRow);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(scale().length(24));
    // Two stretches: each button goes in between them, so the row stays centred whatever number of
    // buttons it holds.
    buttons->addStretch(1);
    buttons->addStretch(1);
    content()->addWidget(m_buttonRow);

    // A key held down since the last turn or question must not answer this one blind.
    HeldKeyGuard::watchApplication();
}

OverlayBox::~OverlayBox()
{
    waitingBoxes().removeAll(this);
    if (m_loop)
        m_loop->exit();
}

QPushButton *OverlayBox::addButton(Answer answer)
{
    const ButtonLook look = lookOf(answer);
    auto *push = new ColourButton(look.text, look.face, m_buttonRow);
    push->setObjectName(answer == Answer::Yes ? QStringLiteral("cmdJa")
                        : answer == Answer::No ? QStringLiteral("cmdNee")
                        : answer == Answer::Cancel ? QStringLiteral("cmdAnnuleren")
                                                   : QStringLiteral("cmdOK"));
    push->setFont(scaledFont(18, true));
    push->setAutoDefault(false);
    push->setStyleSheet(ScaledLayout::scaledStyleSheet(push->styleSheet(), scale().factor)
                        + QStringLiteral("QPushButton { padding: 0px %1px; }").arg(scale().length(14)));
    const int side = QFontMetrics(push->font()).height();
    push->setIcon(QIcon(mark(side, devicePixelRatioF(), look.mark)));
    push->setIconSize(QSize(side, side));
    push->setMinimumSize(scale().size(QSize(px(1455), px(585))));
    auto *row = static_cast<QHBoxLayout *>(m_buttonRow->layout());
    // Inserted before the closing stretch. With [stretch, stretch], the first button lands at
    // index 1 and the second at index 2, so buttons appear in the order they are added.
    row->insertWidget(row->count() - 1, push);
    m_buttons.append({answer, push});
    // The lambda's captured answer shadows the member function, hence this->answer.
    connect(push, &QPushButton::clicked, this, [this, answer] { this->answer(answer); });
    return push;
}

QPushButton *OverlayBox::button(Answer answer) const
{
    for (const auto &[kind, push] : m_buttons)
        if (kind == answer)
            return push;
    return nullptr;
}

QLineEdit *OverlayBox::addField()
{
    m_field = new QLineEdit(card());
    m_field->setObjectName(QStringLiteral("txtNaam"));
    m_field->setAccessibleName(m_title);
    m_field->setFont(scaledFont(18, true));
    m_field->setStyleSheet(ScaledLayout::scaledStyleSheet(
        QStringLiteral("QLineEdit { background: white; border: 2px solid rgb(200, 190, 120); border-radius: 6px;"
                       " padding: 4px; color: black; }"
                       "QLineEdit:focus { border: 3px solid rgb(0, 0, 160); }"),
        scale().factor));
    // Goes before the content's last item, which is the button row when nothing was added after
    // the constructor.
    content()->insertWidget(content()->count() - 1, m_field);
    m_field->setFocus(Qt::OtherFocusReason);
    return m_field;
}

OverlayBox::Answer OverlayBox::run()
{
    QEventLoop loop;
    m_loop = &loop;
    // Reset so that a loop ended without any answer, by the destructor, returns None.
    m_answer = Answer::None;
    waitingBoxes().append(this);
    open();
    // The field takes the keyboard when there is one, otherwise the first button added.
    if (m_field)
        m_field->setFocus(Qt::OtherFocusReason);
    else if (!m_buttons.isEmpty())
        m_buttons.first().second->setFocus(Qt::OtherFocusReason);
    // Returns only when answer, an accepted close, or the destructor calls exit on this loop.
    loop.exec(QEventLoop::DialogExec);
    m_loop = nullptr;
    waitingBoxes().removeAll(this);
    // The loop may also have ended without answer having run, so the box is hidden here too.
    hide();
    return m_answer;
}

void OverlayBox::answer(Answer answer)
{
    m_answer = answer;
    // Gone from the window at once, as the caller's turn goes on once its loop ends.
    hide();
    // Null outside run: answering a box that is not waiting only records and hides.
    if (m_loop)
        m_loop->exit();
}

void OverlayBox::closeEvent(QCloseEvent *event)
{
    // A close from outside is Escape: refused where only the buttons answer.
    if (m_loop && m_escape == Answer::None) {
        event->ignore();
        return;
    }
    // A close while waiting answers with the escape answer. A close outside run passes straight to
    // the panel.
    if (m_loop)
        answer(m_escape);
    OverlayPanel::closeEvent(event);
}

OverlayBox *OverlayBox::waiting()
{
    // The box opened most recently among those still waiting.
    return waitingBoxes().isEmpty() ? nullptr : waitingBoxes().last();
}

void OverlayBox::cancelled()
{
    if (m_escape != Answer::None)
        answer(m_escape);
}

void OverlayBox::confirmed()
{
    // Clicking the first button sends its clicked signal, so it answers exactly as a mouse click
    // would.
    if (!m_buttons.isEmpty())
        m_buttons.first().second->click();
}

void OverlayBox::keyPressEvent(QKeyEvent *event)
{
    // A button's letter answers as it does with Alt: "N" for "Nee".
    if (!m_field && !(event->modifiers() & ~Qt::ShiftModifier) && !event->text().isEmpty()) {
        const QChar letter = event->text().at(0).toLower();
        for (const auto &[kind, push] : std::as_const(m_buttons)) {
            const qsizetype mnemonic = push->text().indexOf(QLatin1Char('&'));
            // The letter after the caption's '&' is compared case-insensitively. animateClick
            // shows the press before the click answers.
            if (mnemonic >= 0 && push->text().at(mnemonic + 1).toLower() == letter) {
                push->animateClick();
                return;
            }
        }
    }
    OverlayPanel::keyPressEvent(event);
}
