/*
 * Shows a progress file for one player at a time: the file is read once into a book, a combo box
 * lists the players, and the chosen player's names appear as tiles, each ringed by level, in a
 * scroll area three rows high. Choosing another player makes showPlayer() drop the old tiles and
 * photo queue and build new ones. Saving hands the file's text to a SaveCsvBox and, once it
 * reports a save, shows the path under the grid. The page deletes itself on close.
 */
#include "app/ProgressPage.h"

#include "app/SaveCsvBox.h"
#include "learning/ProgressCsv.h"
#include "learning/ProgressFile.h"
#include "learning/ProgressSummary.h"
#include "photos/PhotoPicture.h"
#include "ui/ColourButton.h"
#include "ui/PictureTile.h"
#include "ui/ScaledLayout.h"
#include "ui/WindowLook.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Design pixels of a photo and its name.
constexpr int pictureSide = 70;
constexpr int captionHeight = 22;
constexpr int rowsInView = 3;

} // namespace

ProgressPage::ProgressPage(QWidget *over, QString progressFile, const PhotoSet &photos, const QStringList &players,
                           PhotoDecodeQueue::Decode decode)
    : OverlayPanel(over)
    , m_file(std::move(progressFile))
    , m_photos(photos)
    , m_decode(decode ? std::move(decode) : PhotoDecodeQueue::Decode(PhotoPicture::load))
{
    setObjectName(QStringLiteral("frmVoortgang"));
    setAttribute(Qt::WA_DeleteOnClose);
    const QString title = QStringLiteral("Voortgang");
    setAccessibleName(title);
    setWidths(700, 860);
    // Read as it is, never set aside from here: the page shows the file, the game keeps it.
    m_book = ProgressCsv::read(ProgressFile(m_file).text()).value_or(ProgressBook());

    auto *top = new QHBoxLayout;
    top->addWidget(plainLabel(card(), QStringLiteral("lblTitel"), title, scaledFont(20, true), QColor(0, 0, 192)));
    top->addStretch(1);
    top->addWidget(plainLabel(card(), QStringLiteral("lblSpeler"), QStringLiteral("Speler:"), scaledFont(13, true),
                              QColor(0, 0, 128)));
    m_choice = new QComboBox(card());
    m_choice->setObjectName(QStringLiteral("cboSpeler"));
    m_choice->setAccessibleName(QStringLiteral("Speler"));
    m_choice->setFont(scaledFont(13, true));
    m_choice->setMinimumWidth(scale().length(200));
    const QStringList all = ProgressSummary::players(m_book, players);
    m_choice->addItems(all);
    // The most recent player the file knows of comes first into view.
    for (const QString &name : all)
        if (!ProgressSummary::namesOf(m_book, name, {}).isEmpty()) {
            m_choice->setCurrentText(name);
            break;
        }
    top->addWidget(m_choice);
    content()->addLayout(top);

    m_known = plainLabel(card(), QStringLiteral("lblKent"), QString(), scaledFont(15, true), QColor(0, 0, 128));
    content()->addWidget(m_known);
    content()->addWidget(plainLabel(card(), QStringLiteral("lblUitleg"),
                                    QStringLiteral("Groen: goed gekend.  Oranje: bijna.  Rood: nog oefenen.  "
                                                   "Grijs: nog niet gevraagd."),
                                    scaledFont(10, true), QColor(0, 0, 128)));

    auto *scroll = new QScrollArea(card());
    scroll->setObjectName(QStringLiteral("scrFotos"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(ScaledLayout::scaledStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"
                       "QScrollBar:vertical { background: rgb(245, 240, 200); width: 14px; border-radius: 7px; }"
                       "QScrollBar::handle:vertical { background: rgb(200, 190, 120); border-radius: 7px; min-height: 30px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"),
        scale().factor));
    m_grid = new QWidget;
    m_gridLayout = new QGridLayout(m_grid);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_gridLayout->setSpacing(scale().length(6));
    m_gridLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll->setWidget(m_grid);
    // A throwaway tile measures the tile size at this scale, so the view fits the real tiles.
    const PictureTile probe(QString(), scale().length(pictureSide), scale().length(captionHeight));
    const int tileHeight = probe.sizeHint().height();
    // Exactly three rows show: tiles 100 high with spacing 6 give 3 × 100 + 2 × 6 = 312.
    scroll->setFixedHeight(rowsInView * tileHeight + (rowsInView - 1) * m_gridLayout->spacing());
    // Wide enough for every column plus the scroll bar, so the bar covers no tile.
    scroll->setMinimumWidth(columns * probe.sizeHint().width() + (columns - 1) * m_gridLayout->spacing()
                            + scroll->verticalScrollBar()->sizeHint().width());
    content()->addWidget(scroll);

    m_saved = plainLabel(card(), QStringLiteral("lblBewaard"), QString(), scaledFont(10, true), QColor(0, 100, 0));
    m_saved->setWordWrap(true);
    // Hidden until a save is reported; saveAs() fills and shows it.
    m_saved->hide();
    content()->addWidget(m_saved);

    auto *row = new QHBoxLayout;
    row->addStretch(1);
    m_save = new ColourButton(QStringLiteral("Bewaren als CSV"), QColor(255, 255, 0), card());
    m_save->setObjectName(QStringLiteral("cmdBewaren"));
    QPushButton *close = new ColourButton(QStringLiteral("Sluiten"), QColor(0, 255, 255), card());
    close->setObjectName(QStringLiteral("cmdSluiten"));
    for (QPushButton *button : {m_save, close}) {
        button->setFont(scaledFont(15.75));
        button->setStyleSheet(ScaledLayout::scaledStyleSheet(button->styleSheet(), scale().factor)
                              + QStringLiteral("QPushButton { padding: 0px %1px; }").arg(scale().length(12)));
        button->setMinimumSize(scale().size(QSize(97, 33)));
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    content()->addLayout(row);
    connect(m_save, &QPushButton::clicked, this, &ProgressPage::saveAs);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Connected only after the combo is filled and its player chosen, so those changes call
    // nothing; the direct call below shows the start.
    connect(m_choice, &QComboBox::currentTextChanged, this, &ProgressPage::showPlayer);

    showPlayer(m_choice->currentText());
    close->setFocus(Qt::OtherFocusReason);
}

ProgressPage::~ProgressPage() = default;

QColor ProgressPage::ringOf(const NameProgress &progress)
{
    // NotAsked falls out of the switch to the grey below, as would any other value.
    switch (ProgressSummary::levelOf(progress)) {
    case ProgressSummary::Level::Known:
        return QColor(40, 170, 60);
    case ProgressSummary::Level::Nearly:
        return QColor(245, 150, 20);
    case ProgressSummary::Level::ToPractise:
        return QColor(215, 40, 40);
    case ProgressSummary::Level::NotAsked:
        break;
    }
    return QColor(170, 170, 170);
}

QString ProgressPage::player() const
{
    return m_choice->currentText();
}

void ProgressPage::showPlayer(const QString &player)
{
    // Keeps the combo in step when called directly; called from the combo's own signal the texts
    // already match and nothing is set twice.
    if (m_choice->currentText() != player)
        m_choice->setCurrentText(player);
    // The photos of another player are decoded anew; what was asked for the last one is dropped.
    m_queue.reset();
    // Deleted at once, so the grid is empty before new tiles go in at index 0.
    qDeleteAll(m_tiles);
    m_tiles.clear();
    // An empty name stands for no player at all: a message and an empty grid.
    if (player.isEmpty()) {
        m_known->setText(QStringLiteral("Er is nog met niemand gespeeld met eigen foto's."));
        return;
    }
    QStringList photoNames;
    for (const PhotoSet::Photo &photo : m_photos.photos())
        photoNames.append(photo.name);
    const QStringList names = ProgressSummary::namesOf(m_book, player, photoNames);
    m_known->setText(ProgressSummary::knownLine(m_book, player, names));
    const int side = scale().length(pictureSide);
    for (const QString &name : names) {
        auto *tile = new PictureTile(name, side, scale().length(captionHeight), m_grid);
        tile->setObjectName(QStringLiteral("imgNaam%1").arg(m_tiles.size()));
        // These tiles only show progress: no focus and an arrow cursor, so they do not seem
        // clickable.
        tile->setFocusPolicy(Qt::NoFocus);
        tile->setCursor(Qt::ArrowCursor);
        tile->setFont(scaledFont(10, true));
        tile->setRing(ringOf(m_book.of(player, name)));
        const NameProgress progress = m_book.of(player, name);
        // A name asked 5 times and right 3 times reads "…: 5 keer gevraagd, 3 keer goed".
        tile->setToolTip(QStringLiteral("%1: %2 keer gevraagd, %3 keer goed").arg(name).arg(progress.asked).arg(progress.right));
        const int at = int(m_tiles.size());
        m_gridLayout->addWidget(tile, at / columns, at % columns);
        m_tiles.append(tile);
        const auto photo = std::find_if(m_photos.photos().begin(), m_photos.photos().end(),
                                        [&name](const PhotoSet::Photo &p) { return p.name == name; });
        // A name whose photo is gone shows the name alone.
        if (photo == m_photos.photos().end())
            continue;
        // The queue is made at the first name with a photo, so a player with none starts no
        // decoding.
        if (!m_queue)
            m_queue = std::make_unique<PhotoDecodeQueue>(m_decode);
        const quint64 number = m_queue->request(photo->path, QSize(side, side) * devicePixelRatioF());
        QPointer<PictureTile> guard = tile;
        // A tile takes only the image with its own request number; the guard skips a tile deleted
        // meanwhile.
        connect(m_queue.get(), &PhotoDecodeQueue::decoded, tile, [guard, number](quint64 done, const QImage &image) {
            if (done == number && guard)
                guard->setPicture(image);
        });
    }
}

QByteArray ProgressPage::csv() const
{
    // A new ProgressFile is made on every call, so the bytes are the file's text rather than a
    // rewrite of the book.
    return ProgressFile(m_file).text();
}

void ProgressPage::saveAs()
{
    auto *box = new SaveCsvBox(this, csv(), SaveCsvBox::defaultPath());
    // Only the saved signal touches the label, so a box that never reports a save leaves it as it
    // was.
    connect(box, &SaveCsvBox::saved, this, [this](const QString &path) {
        m_saved->setText(QStringLiteral("Bewaard in %1").arg(QDir::toNativeSeparators(path)));
        m_saved->show();
    });
    box->open();
}
