#include "scores/ScoresWindow.h"

#include "scores/ScoreStore.h"
#include "ui/ColourButton.h"
#include "ui/ScaledLayout.h"
#include "ui/Twips.h"
#include "ui/WindowLook.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QScreen>

namespace {

constexpr int visibleLines = 10;
// "10." and a name of fifteen characters in its column of 25, then points and board.
constexpr int usualLineLength = 3 + 25 + 2 + 3 + 4 + 1;

QLabel *columnHead(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    QLabel *label = plainLabel(parent, QLatin1String(name), text, arial(18, false, true), QColor(0, 0, 128));
    label->setGeometry(geometry);
    return label;
}

} // namespace

ScoresWindow::ScoresWindow(ScoreStore &scores, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmScores1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("  SMOELTJES  -  DE  TOP  10"));
    setModal(false);
    giveWindowBackground(this, false);

    // The list is set as large as the board's names so that a child can read it; the window is as
    // wide as a line of the list with the longest usual name, measured in the font it is shown in.
    const QFont listFont = designFont(QStringLiteral("Courier New"), 18, true);
    const QFontMetrics metrics(listFont);
    const int advance = metrics.horizontalAdvance(QLatin1Char('0'));
    const int textMargin = 4;

    // The list lies in a disabled box: no clicks, keys, selection or scrolling reach it.
    auto *box = new QWidget(this);
    box->setObjectName(QStringLiteral("picDisabled"));
    box->setFont(arial(9.75));
    box->setEnabled(false);

    m_lstScores = new QListWidget(box);
    m_lstScores->setObjectName(QStringLiteral("lstScores"));
    m_lstScores->setFont(listFont);
    m_lstScores->setFrameShape(QFrame::Box);
    m_lstScores->setLineWidth(1);
    m_lstScores->setSelectionMode(QAbstractItemView::NoSelection);
    m_lstScores->setFocusPolicy(Qt::NoFocus);
    m_lstScores->setAccessibleName(QStringLiteral("DE TOP 10"));
    m_lstScores->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_lstScores->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_lstScores->setUniformItemSizes(true);
    // A long name pushes the line past the edge: it is cut there, never ended with an ellipsis.
    m_lstScores->setTextElideMode(Qt::ElideNone);
    m_lstScores->setSpacing(0);
    QPalette listPalette = m_lstScores->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        listPalette.setColor(group, QPalette::Base, QColor(255, 255, 192));
        listPalette.setColor(group, QPalette::Text, QColor(0, 0, 192));
    }
    m_lstScores->setPalette(listPalette);

    // Ten lines of the font and a line of usual length, however large the font turns out.
    const int frame = m_lstScores->frameWidth();
    const int listWidth = std::max(px(5895), usualLineLength * advance + 2 * (frame + textMargin));
    const int listHeight = std::max(px(2760), visibleLines * metrics.height() + 2 * frame);
    const int left = px(240);
    const int top = px(600);
    m_lstScores->setGeometry(0, 0, listWidth, listHeight);
    box->setGeometry(left, top, listWidth, listHeight);

    // Each head stands over its column: the names begin after "10.", the points after the name.
    const int columns = left + frame + textMargin;
    columnHead(this, "Label3", QStringLiteral("Gebruikers :"), QRect(columns + 3 * advance, px(120), 14 * advance, px(375)));
    columnHead(this, "Label5", QStringLiteral("Punten"), QRect(columns + 28 * advance, px(120), 8 * advance, px(375)));

    const int width = listWidth + 2 * left;
    auto *sluiten = new ColourButton(QStringLiteral("Sluiten"), QColor(192, 255, 255), this);
    sluiten->setObjectName(QStringLiteral("cmdSluiten"));
    sluiten->setFont(arial(18));
    sluiten->setGeometry(QRect((width - px(1455)) / 2, top + listHeight + px(240), px(1455), px(585)));
    sluiten->setDefault(true);
    sluiten->setAutoDefault(true);
    connect(sluiten, &QPushButton::clicked, this, [this] {
        m_finishing = true;
        emit endRequested();
        QDialog::close();
    });

    ScaledLayout::scaleFixedWindow(this, m_layout, QSize(width, sluiten->geometry().bottom() + 1 + px(180)));
    fitTenLines();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    if (scores.hasLoaded()) {
        showLines(scores.lastLines());
    } else {
        scores.load(m_topTien);
        showLines(scores.lastLines());
    }
    connect(&scores, &ScoreStore::linesChanged, this, &ScoresWindow::showLines);
}

void ScoresWindow::fitTenLines()
{
    // A scaled font may be a pixel taller than the scaled list allows: the list and what lies
    // below it grow by that much.
    const int needed = visibleLines * m_lstScores->fontMetrics().height() + 2 * m_lstScores->frameWidth();
    const int grow = needed - m_lstScores->height();
    if (grow <= 0)
        return;
    m_lstScores->resize(m_lstScores->width(), needed);
    QWidget *box = m_lstScores->parentWidget();
    box->resize(box->width(), needed);
    auto *sluiten = findChild<QWidget *>(QStringLiteral("cmdSluiten"));
    sluiten->move(sluiten->x(), sluiten->y() + grow);
    setFixedSize(width(), height() + grow);
}

void ScoresWindow::showLines(const QStringList &lines)
{
    m_lstScores->clear();
    const int rowHeight = (m_lstScores->height() - 2 * m_lstScores->frameWidth()) / visibleLines;
    for (const QString &line : lines) {
        auto *item = new QListWidgetItem(line, m_lstScores);
        item->setSizeHint(QSize(m_lstScores->width(), rowHeight));
        item->setFlags(Qt::ItemIsEnabled);
    }
}

QStringList ScoresWindow::lines() const
{
    QStringList result;
    for (int i = 0; i < m_lstScores->count(); ++i)
        result.append(m_lstScores->item(i)->text());
    return result;
}

void ScoresWindow::closeEvent(QCloseEvent *event)
{
    if (m_finishing)
        event->accept();
    else
        event->ignore();
}
