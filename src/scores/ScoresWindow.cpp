#include "scores/ScoresWindow.h"

#include "scores/ScoreStore.h"
#include "ui/ColourButton.h"
#include "ui/Twips.h"
#include "ui/WindowLook.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QScreen>

namespace {

constexpr int visibleLines = 10;

QLabel *columnHead(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    QLabel *label = plainLabel(parent, QLatin1String(name), text, arial(15.75, false, true), QColor(0, 0, 128));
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

    columnHead(this, "Label3", QStringLiteral("Gebruikers :"), twipsRect(600, 120, 1935, 375));
    columnHead(this, "Label5", QStringLiteral("Punten"), twipsRect(4800, 120, 1335, 375));

    // The list lies in a disabled box: no clicks, keys, selection or scrolling reach it.
    auto *box = new QWidget(this);
    box->setObjectName(QStringLiteral("picDisabled"));
    box->setFont(arial(9.75));
    box->setEnabled(false);

    m_lstScores = new QListWidget(box);
    m_lstScores->setObjectName(QStringLiteral("lstScores"));
    m_lstScores->setFont(designFont(QStringLiteral("Courier New"), 12, true));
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

    // Exactly ten lines of the font, however tall the font turns out on this system.
    const int lineHeight = QFontMetrics(m_lstScores->font()).height();
    const int listHeight = std::max(px(2760), visibleLines * lineHeight + 2 * m_lstScores->frameWidth());
    const int extra = listHeight - px(2760);
    m_lstScores->setGeometry(0, 0, px(5895), listHeight);
    box->setGeometry(px(240), px(600), px(5895), listHeight);

    auto *sluiten = new ColourButton(QStringLiteral("Sluiten"), QColor(192, 255, 255), this);
    sluiten->setObjectName(QStringLiteral("cmdSluiten"));
    sluiten->setFont(arial(18));
    sluiten->setGeometry(twipsRect(2520, 3600, 1455, 585).translated(0, extra));
    sluiten->setDefault(true);
    sluiten->setAutoDefault(true);
    connect(sluiten, &QPushButton::clicked, this, [this] {
        m_finishing = true;
        emit endRequested();
        QDialog::close();
    });

    setFixedSize(px(6435), px(3600 + 585) + 12 + extra);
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
