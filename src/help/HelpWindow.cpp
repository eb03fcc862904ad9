#include "help/HelpWindow.h"

#include "ui/ColourButton.h"
#include "ui/HeldKeyGuard.h"
#include "ui/ScaledLayout.h"
#include "ui/Twips.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <qdrawutil.h>
#include <QTimer>

#include <cstring>

namespace {

constexpr int AreaWidthTwips = 8415;
constexpr int AreaHeightTwips = 4215;
constexpr int AreaFrame = 2;  // the sunken frame of a picture box, in pixels
constexpr int TwipsPerPixel = 15;

} // namespace

// The scroll area on screen: a sunken picture box that shows the finished frame. It draws its
// own frame so that no style can change the size of the area inside. It paints in design pixels,
// scaled by the window's factor: the frame, already drawn at that factor, lands pixel for pixel.
class HelpArea : public QWidget
{
public:
    HelpArea(const QImage *frame, qreal factor, QWidget *parent)
        : QWidget(parent)
        , m_frame(frame)
        , m_factor(factor)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (m_factor != 1.0)
            painter.fillRect(rect(), palette().window());
        painter.scale(m_factor, m_factor);
        painter.drawImage(QPoint(AreaFrame, AreaFrame), *m_frame);
        qDrawWinPanel(&painter, QRect(0, 0, px(AreaWidthTwips), px(AreaHeightTwips)), palette(), true);
    }

private:
    const QImage *m_frame;
    qreal m_factor;
};

HelpWindow::HelpWindow(const QString &helpFile, QWidget *board)
    // Over a board it is drawn on the board itself; alone it is a small window of its own.
    : QWidget(board, board ? Qt::Widget : Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_scroll(helpFile, px(AreaWidthTwips) - 2 * AreaFrame, px(AreaHeightTwips) - 2 * AreaFrame)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("   UITLEG  BIJ  SMOELTJES"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAccessibleName(QStringLiteral("UITLEG  BIJ  SMOELTJES"));
    // Escape reaches the window the keyboard is in.
    setFocusPolicy(Qt::ClickFocus);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(pal);
    // A board's style sheet would reach this window too; the window keeps its own grey.
    setStyleSheet(QStringLiteral("#frmHelp { background-color: rgb(224, 224, 224); }"));
    m_factor = Scale::of(board);

    m_font = textFont();
    m_glyphHeight = QFontMetrics(m_font).height();

    // The buffers have the screen's own pixels, so that the text stays sharp on dense screens;
    // all drawing is in the area's design pixels all the same.
    const qreal ratio = devicePixelRatioF() * m_factor;
    m_backBuffer = QImage((QSizeF(m_scroll.width(), m_scroll.height()) * ratio).toSize(), QImage::Format_RGB32);
    m_backBuffer.setDevicePixelRatio(ratio);
    m_buffer = QImage(m_backBuffer.size(), QImage::Format_RGB32);
    m_buffer.setDevicePixelRatio(ratio);
    m_buffer.fill(Qt::black);

    m_picEinde = new HelpArea(&m_buffer, m_factor, this);
    m_picEinde->setObjectName(QStringLiteral("picEinde"));
    m_picEinde->setAccessibleName(QStringLiteral("UITLEG  BIJ  SMOELTJES"));
    m_picEinde->setGeometry(0, 0, px(AreaWidthTwips), px(AreaHeightTwips));

    m_cmdEinde = new ColourButton(QStringLiteral("Sluiten"), QColor(0, 255, 255), this);
    m_cmdEinde->setObjectName(QStringLiteral("cmdEinde"));
    m_cmdEinde->setFont(arial(15.75));
    m_cmdEinde->setGeometry(twipsRect(3720, 4320, 1215, 495));
    connect(m_cmdEinde, &QPushButton::clicked, this, &HelpWindow::closeWindow);

    m_tmrVeld = new QTimer(this);
    m_tmrVeld->setObjectName(QStringLiteral("tmrVeld"));
    connect(m_tmrVeld, &QTimer::timeout, this, &HelpWindow::tick);

    ScaledLayout layout;
    layout.capture(this);
    layout.apply(Scale{m_factor, QPoint()});
    setFixedSize(layout.scale().size(QSize(px(8415), px(4920))));

    if (board)
        board->installEventFilter(this);
    // A held Escape closes one window, not each one it lands in after that.
    HeldKeyGuard::watchApplication();

    placeForPass();
    if (m_scroll.load()) {
        beginPass();
    } else {
        // Nothing to scroll: show the bare gradient and a way out.
        paintGradient();
        renderFrame();
        m_cmdEinde->show();
    }
}

QFont HelpWindow::textFont()
{
    // Arial 12 bold at 96 dots per inch, fixed in pixels so that the pitch of 18 fits any screen.
    QFont font = arial(12, true);
    font.setPixelSize(16);
    return font;
}

QPoint HelpWindow::homePosition()
{
    return {px(3000), px(2400)};
}

void HelpWindow::closeWindow()
{
    m_tmrVeld->stop();
    close();
}

void HelpWindow::closeEvent(QCloseEvent *event)
{
    m_tmrVeld->stop();
    QWidget::closeEvent(event);
}

void HelpWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the window the keyboard is in.
    if (event->matches(QKeySequence::Cancel)) {
        if (!event->isAutoRepeat())
            closeWindow();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool HelpWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Beside the board means above it, also when a window manager forgets that after the board
    // was hidden for the info screen and put on top again.
    if (watched == parentWidget() && event->type() == QEvent::WindowActivate && isVisible())
        raise();
    return QWidget::eventFilter(watched, event);
}

QPoint HelpWindow::scaledHomePosition() const
{
    // The designed place scaled, moved along with the board's play area when that is centred.
    QPoint place = Scale{m_factor, QPoint()}.point(homePosition());
    if (const QWidget *board = parentWidget())
        place += board->property("designOrigin").toPoint();
    return place;
}

void HelpWindow::placeForPass()
{
    move(scaledHomePosition());
    m_prepared.clear();
}

void HelpWindow::beginPass()
{
    // The scrolling text is only painted: screen readers get it whole.
    m_picEinde->setAccessibleDescription(m_scroll.lines().join(QLatin1Char('\n')));
    paintGradient();
    m_tmrVeld->start(TickMs);
    m_cmdEinde->hide();
}

void HelpWindow::tick()
{
    renderFrame();
    const HelpScroll::Step step = m_scroll.advance();
    if (step != HelpScroll::Step::Scrolled) {
        // The text was read again (or could not be): a new pass, or a halt when it failed.
        m_tmrVeld->stop();
        placeForPass();
        if (step == HelpScroll::Step::Restarted)
            beginPass();
        m_cmdEinde->show();
    }
    m_picEinde->repaint();
}

void HelpWindow::paintGradient()
{
    const std::vector<int> rows = HelpScroll::gradientRows(m_scroll.height(), TwipsPerPixel);
    QPainter painter(&m_backBuffer);
    for (int y = 0; y < m_scroll.height(); ++y)
        painter.fillRect(QRect(0, y, m_scroll.width(), 1), QColor(0, 0, rows[std::size_t(y)]));
}

void HelpWindow::renderFrame()
{
    std::memcpy(m_buffer.bits(), m_backBuffer.constBits(), std::size_t(m_backBuffer.sizeInBytes()));

    const HelpScroll::Range range = m_scroll.visibleLines(m_glyphHeight);
    m_prepared.erase(m_prepared.begin(), m_prepared.lower_bound(range.first));
    if (range.isEmpty())
        return;

    QPainter painter(&m_buffer);
    painter.setFont(m_font);
    for (int i = range.first; i <= range.last; ++i) {
        if (m_scroll.line(i).isEmpty())
            continue;
        const PreparedLine &line = preparedLine(i);
        const int top = m_scroll.lineTop(i);
        const HelpScroll::Colour colour = HelpScroll::colourAt(top);
        painter.setPen(QColor(colour.red, colour.green, colour.blue));
        painter.drawStaticText(QPointF(m_scroll.lineLeft(line.width), top), line.text);
    }
}

const HelpWindow::PreparedLine &HelpWindow::preparedLine(int i)
{
    auto found = m_prepared.find(i);
    if (found != m_prepared.end())
        return found->second;
    PreparedLine line;
    line.text.setTextFormat(Qt::PlainText);
    line.text.setText(m_scroll.line(i));
    line.text.prepare(QTransform(), m_font);
    line.width = QFontMetrics(m_font).horizontalAdvance(m_scroll.line(i));
    return m_prepared.emplace(i, std::move(line)).first->second;
}
