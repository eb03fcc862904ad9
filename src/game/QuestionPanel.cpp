#include "game/QuestionPanel.h"

#include "game/BoardDesign.h"
#include "game/FittedName.h"
#include "game/PanelLook.h"
#include "ui/ColourButton.h"
#include "ui/Picture.h"
#include "ui/PictureLabel.h"
#include "ui/ScaledLayout.h"
#include "ui/Twips.h"
#include "ui/WindowLook.h"

#include <QCursor>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

QCursor handCursor()
{
    const QPixmap hand = storedPicture(QStringLiteral("hand"));
    if (hand.isNull())
        return QCursor(Qt::PointingHandCursor);
    return QCursor(hand, 12, 1);
}

QString questionTitle()
{
    return QStringLiteral("Wie was dit ? Klik op de naam. ");
}

QLabel *pictureLabel(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *label = new PictureLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    return label;
}

} // namespace

QuestionPanel::QuestionPanel(QWidget *board)
    : QGroupBox(questionTitle(), board)
    , m_goed(storedPicture(QStringLiteral("goed")))
    , m_fout(storedPicture(QStringLiteral("fout")))
{
    using BoardDesign::navy;
    yellowPanel(this, "fraSmiley", arial(15.75, true), navy, twipsRect(240, 1920, 5055, 4335));
    // Screen readers keep the question's name while the verdict hides its title.
    setAccessibleName(questionTitle());

    m_cmdControleer = new ColourButton(QStringLiteral("Juist ?"), QColor(255, 255, 0), this);
    m_cmdControleer->setObjectName(QStringLiteral("cmdControleer"));
    m_cmdControleer->setFont(arial(18));
    m_cmdControleer->setGeometry(twipsRect(240, 3480, 1335, 735));
    connect(m_cmdControleer, &QPushButton::clicked, this, &QuestionPanel::checkRequested);

    const QCursor hand = handCursor();
    for (int i = 0; i < BoardModel::optionCount; ++i) {
        QRadioButton *button = panelOption(this, QStringLiteral("optNaam%1").arg(i), QStringLiteral("Sander"),
                                           arial(18, true), BoardDesign::darkBlue, twipsRect(2640, 480 + 600 * i, 1815, 495));
        button->setCursor(hand);
        // Moves over an answer come in, so that a pointer that rested there as the panel came up
        // says the name once it moves.
        button->setMouseTracking(true);
        button->setStyleSheet(QStringLiteral("QRadioButton::indicator { width: 20px; height: 20px; }"));
        button->installEventFilter(this);
        // toggled, not clicked: the accessibility bus checks a button without clicking it.
        connect(button, &QRadioButton::toggled, this, [this, i](bool checked) {
            if (!checked || m_drawing)
                return;
            // An arrow key chooses the answer, then gives it the focus: the name is said once.
            m_justChosen = i;
            QTimer::singleShot(0, this, [this] { m_justChosen = -1; });
            emit optionChosen(i);
        });
        m_optNaam[std::size_t(i)] = button;
    }

    m_prgBar1 = new QProgressBar(this);
    m_prgBar1->setObjectName(QStringLiteral("prgBar1"));
    m_prgBar1->setRange(0, BoardModel::countdownMaximum);
    m_prgBar1->setTextVisible(false);
    m_prgBar1->setGeometry(twipsRect(1560, 2880, 3255, 495));
    m_prgBar1->setAccessibleName(QStringLiteral("tijd"));
    // A track in the panel's colours from the first tick, so that it reads as a bar and not as a box.
    m_prgBar1->setStyleSheet(QStringLiteral(
        "QProgressBar#prgBar1 { background-color: white; border: 2px solid rgb(200, 190, 120); border-radius: 8px; }"
        "QProgressBar#prgBar1::chunk { background-color: rgb(64, 112, 224); border-radius: 6px; }"));

    m_imgControle = pictureLabel(this, QStringLiteral("imgControle"), twipsRect(600, 2760, 735, 735));

    m_shpSmiley = new QWidget(this);
    m_shpSmiley->setObjectName(QStringLiteral("shpSmiley"));
    m_shpSmiley->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_shpSmiley->setAttribute(Qt::WA_StyledBackground);
    m_shpSmiley->setGeometry(twipsRect(240, 480, 2235, 2250));

    auto *points = m_lbl1 = plainLabel(this, QStringLiteral("lbl1"), QStringLiteral("je punten :"), arial(15.75, true), navy);
    points->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    points->setGeometry(twipsRect(1680, 3720, 1695, 375));

    m_lblScore = plainLabel(this, QStringLiteral("lblScore"), QStringLiteral("0"), arial(27.75, true), QColor(192, 0, 0));
    m_lblScore->setGeometry(twipsRect(3480, 3480, 615 + 600, 615));

    m_imgSmiley = pictureLabel(this, QStringLiteral("imgSmiley"), twipsRect(360, 600, 1995, 2010));

    // Front to back inside the panel.
    const QList<QWidget *> order = {m_cmdControleer, m_optNaam[0], m_optNaam[1], m_optNaam[2], m_optNaam[3],
                                    m_prgBar1, m_imgControle, m_shpSmiley, points, m_lblScore, m_imgSmiley};
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        (*it)->raise();
}

bool QuestionPanel::draw(const BoardModel &model, ScaledLayout &layout)
{
    const bool drawing = std::exchange(m_drawing, true);
    fitOptions(model, layout.scale());
    const bool opens = model.questionPanelVisible() && !isVisible();
    if (opens) {
        // Before it shows: showing hands an Enter to the answer under a pointer that rests there.
        m_restingAt = QCursor::pos();
        m_restingOn = -1;
    }
    setVisible(model.questionPanelVisible());
    // Answered, the question makes room for the verdict that stands over its right half.
    setTitle(model.checkVisible() ? questionTitle() : QString());
    for (int i = 0; i < BoardModel::optionCount; ++i) {
        QRadioButton *button = m_optNaam[std::size_t(i)];
        if (i == model.selectedOption() && !button->isChecked())
            button->setChecked(true);
        button->setVisible(model.checkVisible());
    }
    m_cmdControleer->setEnabled(model.checkEnabled());
    m_cmdControleer->setVisible(model.checkVisible());
    m_prgBar1->setValue(model.barValue());
    m_prgBar1->setVisible(model.barVisible());
    m_lblScore->setText(QString::number(model.punten()));

    m_imgControle->setPixmap(model.mark() == BoardModel::Mark::Wrong ? m_fout : m_goed);
    m_imgControle->setVisible(model.markVisible());
    QColor frame(255, 255, 255);
    if (model.frameColour() == BoardModel::FrameColour::Green)
        frame = QColor(0, 128, 0);
    else if (model.frameColour() == BoardModel::FrameColour::Red)
        frame = QColor(255, 0, 0);
    const QString frameStyle =
        QStringLiteral("QWidget#shpSmiley { border: 3px solid %1; background: transparent; }").arg(frame.name());
    if (frameStyle != m_frameStyle) {
        m_frameStyle = frameStyle;
        layout.setStyleSheet(m_shpSmiley, frameStyle);
    }
    m_shpSmiley->setVisible(model.frameVisible());
    m_drawing = drawing;
    return opens;
}

void QuestionPanel::fitOptions(const BoardModel &model, const Scale &scale, bool anew)
{
    for (int i = 0; i < BoardModel::optionCount; ++i) {
        QRadioButton *button = m_optNaam[std::size_t(i)];
        const QString full = model.optionCaption(i);
        if (!anew && button->property("fullName").toString() == full)
            continue;
        showOptionName(button, full, scale);
    }
}

void QuestionPanel::setAskedFace(const QPixmap &picture)
{
    m_imgSmiley->setPixmap(picture);
}

QSize QuestionPanel::askedFaceSize() const
{
    return m_imgSmiley->size();
}

QWidget *QuestionPanel::askedFace() const
{
    return m_imgSmiley;
}

QRect QuestionPanel::askedFaceFrame() const
{
    return m_shpSmiley->geometry();
}

QRect QuestionPanel::pointsArea() const
{
    return m_lbl1->geometry().united(m_lblScore->geometry());
}

void QuestionPanel::focusAnswer(int index)
{
    const bool drawing = std::exchange(m_drawing, true);
    m_optNaam[std::size_t(index)]->setFocus(Qt::OtherFocusReason);
    m_drawing = drawing;
}

QAbstractButton *QuestionPanel::checkButton() const
{
    return m_cmdControleer;
}

bool QuestionPanel::isAnswer(const QObject *widget) const
{
    return std::find(m_optNaam.begin(), m_optNaam.end(), widget) != m_optNaam.end();
}

bool QuestionPanel::eventFilter(QObject *watched, QEvent *event)
{
    const auto it = std::find(m_optNaam.begin(), m_optNaam.end(), watched);
    if (it != m_optNaam.end())
        answerEvent(int(it - m_optNaam.begin()), event);
    return QGroupBox::eventFilter(watched, event);
}

bool QuestionPanel::pointerMovedTo(const QPoint &global)
{
    if (m_restingAt && *m_restingAt == global)
        return false;
    m_restingAt.reset();
    return true;
}

void QuestionPanel::answerEvent(int index, QEvent *event)
{
    // What the player does to an answer has its name said; what the panel does by coming up does not.
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove: {
        const auto *pointer = dynamic_cast<const QSinglePointEvent *>(event);
        if (!pointer)
            return;
        if (!pointerMovedTo(pointer->globalPosition().toPoint())) {
            if (event->type() == QEvent::Enter)
                m_restingOn = index;
        } else if (event->type() == QEvent::Enter || m_restingOn == index) {
            m_restingOn = -1;
            emit optionPointedAt(index);
        }
        break;
    }
    case QEvent::Leave:
        if (m_restingOn == index)
            m_restingOn = -1;
        break;
    case QEvent::MouseButtonPress:
        // Another answer is said as it is chosen; a click on the chosen one says it again.
        if (m_optNaam[std::size_t(index)]->isChecked())
            emit optionPointedAt(index);
        break;
    case QEvent::FocusIn: {
        // Tab and the arrow keys; not the focus the board gives as the question opens, nor the
        // focus that comes back with the window.
        const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
        const bool players = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
            || reason == Qt::OtherFocusReason || reason == Qt::ShortcutFocusReason;
        if (players && !m_drawing && m_justChosen != index)
            emit optionPointedAt(index);
        break;
    }
    default:
        break;
    }
}
