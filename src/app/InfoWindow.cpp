#include "app/InfoWindow.h"

#include "app/AgreementText.h"
#include "app/Contact.h"
#include "ui/GameSurface.h"
#include "ui/Picture.h"
#include "ui/Twips.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace {

// In design pixels, as wide as a desktop's scroll bar at factor 1.
constexpr int scrollBarWidth = 16;

// A button whose caption wraps over more lines when it does not fit on one, like the long
// agreement button; the caption itself stays one text, access key included.
class WrappingButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButton, option);
        const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, text());
    }
};

// The hand picture points up: its hot spot is the tip of the finger, the top of the picture.
QCursor handCursor()
{
    const QPixmap hand = storedPicture(QStringLiteral("hand"));
    if (hand.isNull())
        return QCursor(Qt::PointingHandCursor);
    const QImage image = hand.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        int sum = 0;
        int count = 0;
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 128) {
                sum += x;
                ++count;
            }
        }
        if (count > 0) {
            const qreal ratio = hand.devicePixelRatio();
            return QCursor(hand, qRound(sum / count / ratio), qRound(y / ratio));
        }
    }
    return QCursor(Qt::PointingHandCursor);
}

// The agreement's lines are about as wide as the box; wrapping them once more would leave
// ragged half lines, so each paragraph flows as one and wraps at the box's edge.
QString flowingParagraphs(const QString &text)
{
    QStringList paragraphs = text.split(QStringLiteral("\n\n"));
    for (QString &paragraph : paragraphs)
        paragraph.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return paragraphs.join(QStringLiteral("\n\n"));
}

QLabel *addLabel(QWidget *parent, const char *name, const QString &text, const QRect &place)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(place);
    return label;
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, colour);
    widget->setPalette(pal);
}

} // namespace

InfoWindow::InfoWindow(QWidget *board, LinkOpener openLink)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_board(board)
    , m_openLink(std::move(openLink))
{
    if (!m_openLink)
        m_openLink = [](const QUrl &url) { return QDesktopServices::openUrl(url); };

    setObjectName(QStringLiteral("frmGebruik"));
    setWindowTitle(QStringLiteral("   TOVERLAB - Uw partner in educatieve software"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(pal);
    resize(px(16020), px(10110));

    auto *logo = addLabel(this, "imgToverlab", QString(), twipsRect(360, 240, 3240, 2220));
    logo->setScaledContents(true);
    logo->setPixmap(storedPicture(QStringLiteral("logo")));

    const QColor linkBlue(0, 0, 255);
    auto *lblEmail = addLabel(this, "lblEmail", QStringLiteral("E-mail : "), twipsRect(3840, 240, 1095, 375));
    m_lblMail = addLabel(this, "lblMail", contact::email(), twipsRect(5760, 240, 3255, 375));
    auto *lblWebsite =
        addLabel(this, "lblWebsite", QStringLiteral("Website : "), twipsRect(3840, 1680, 1455, 375));
    m_lblURL = addLabel(this, "lblURL", contact::website(), twipsRect(5760, 1680, 2655, 375));
    const QCursor hand = handCursor();
    for (QLabel *label : {lblEmail, m_lblMail, lblWebsite, m_lblURL}) {
        label->setFont(arial(12, true));
        setTextColour(label, linkBlue);
    }
    for (QLabel *link : {m_lblMail, m_lblURL}) {
        // Reachable with Tab, opened with Enter or Space, like a link in a browser; a dotted
        // frame shows which one has the focus.
        link->setFocusPolicy(Qt::TabFocus);
        link->setStyleSheet(QStringLiteral("QLabel { border: 1px solid transparent; }"
                                           "QLabel:focus { border: 1px dotted rgb(0, 0, 160); }"));
        // An address longer than its place grows the label rather than being cut off.
        link->resize(std::max(link->width(), link->sizeHint().width()), link->height());
        ScaledLayout::growsWithText(link);
        link->setCursor(hand);
        link->installEventFilter(this);
    }

    auto *lblGebruik = addLabel(this, "lblGebruik", QStringLiteral("GEBRUIKSOVEREENKOMST"),
                                twipsRect(360, 2760, 4455, 495));
    lblGebruik->setFont(arial(14.25, true, true));
    setTextColour(lblGebruik, QColor(255, 0, 0));

    auto *text = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("Text2"));
    text->setGeometry(twipsRect(360, 3360, 11535, 3735));
    text->setReadOnly(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette textPal = text->palette();
    textPal.setColor(QPalette::Base, QColor(255, 255, 192));
    textPal.setColor(QPalette::Text, Qt::black);
    text->setPalette(textPal);
    text->setFont(arial(9));
    text->setAccessibleName(QStringLiteral("GEBRUIKSOVEREENKOMST"));
    text->setPlainText(flowingParagraphs(agreementText()));

    auto *cmdSluit = new WrappingButton(QStringLiteral("Ik heb de overeenkomst gelezen en ga &akkoord"), this);
    cmdSluit->setObjectName(QStringLiteral("cmdSluit"));
    cmdSluit->setFont(arial(9.75, true));
    cmdSluit->setGeometry(twipsRect(4680, 7440, 3375, 615));
    connect(cmdSluit, &QPushButton::clicked, this, &QWidget::close);
    // The page opens on its button, so that Enter leaves it rather than opening a link.
    cmdSluit->setAutoDefault(true);
    cmdSluit->setFocus(Qt::OtherFocusReason);

    m_layout.capture(this);
    m_factor = Scale::of(board);
    m_layout.apply(Scale{m_factor, QPoint()});
}

void InfoWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The board's factor, with the page centred in the window like the board's play area.
    Scale scale = Scale::fitting(size());
    scale.factor = m_factor;
    const QSize area = scale.size(Scale::designArea);
    scale.origin = QPoint(std::max(0, (width() - area.width()) / 2), std::max(0, (height() - area.height()) / 2));
    m_layout.apply(scale);
    // Qt's scroll bar keeps its desktop width: at 4K it would be a sliver beside large text.
    if (auto *text = findChild<QPlainTextEdit *>(QStringLiteral("Text2")))
        text->verticalScrollBar()->setStyleSheet(
            QStringLiteral("QScrollBar:vertical { width: %1px; }").arg(scale.length(scrollBarWidth)));
}

InfoWindow *InfoWindow::openFrom(QWidget *board, LinkOpener openLink)
{
    auto *window = new InfoWindow(board, std::move(openLink));
    // In the game's window it lies over the board; a board alone gives it a window of its own.
    if (GameSurface *surface = GameSurface::of(board))
        surface->addOverlay(window);
    else
        window->showMaximized();
    if (board)
        board->hide();
    return window;
}

QUrl InfoWindow::mailLink()
{
    return QUrl(QStringLiteral("mailto:") + contact::email() + QStringLiteral("?subject=") + contact::mailSubject());
}

QUrl InfoWindow::siteLink()
{
    return QUrl(contact::website() + QStringLiteral("/"));
}

bool InfoWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && (watched == m_lblMail || watched == m_lblURL)) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const auto *label = static_cast<QLabel *>(watched);
        // A click is a press and a release over the label; a failed link changes nothing here.
        if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint()))
            m_openLink(watched == m_lblMail ? mailLink() : siteLink());
    }
    if (event->type() == QEvent::KeyPress && (watched == m_lblMail || watched == m_lblURL)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            m_openLink(watched == m_lblMail ? mailLink() : siteLink());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void InfoWindow::closeEvent(QCloseEvent *event)
{
    // The agreement button closes the page; so may a window manager's close box, which some
    // offer all the same. Either way the board that was hidden for the page comes back.
    if (m_board) {
        m_board->show();
        m_board->activateWindow();
    }
    QWidget::closeEvent(event);
}
