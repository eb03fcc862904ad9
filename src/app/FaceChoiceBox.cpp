/*
 * Lays a grid of face pictures over another widget. run() blocks until a tile or "Overslaan" is
 * clicked and returns the face's index, or -1 for skipping. It spins a local event loop and marks
 * itself as the box now waiting, then restores the box that was waiting before. finish() stores
 * the answer and ends that loop. The destructor also exits the loop and clears the waiting pointer
 * if it still points here.
 */
#include "app/FaceChoiceBox.h"

#include "ui/ColourButton.h"
#include "ui/Picture.h"
#include "ui/PictureTile.h"
#include "ui/ScaledLayout.h"
#include "ui/WindowLook.h"

#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// A function-local static, so one pointer is shared by every box. It is null while no box is
// waiting.
FaceChoiceBox *&current()
{
    static FaceChoiceBox *box = nullptr;
    return box;
}

} // namespace

FaceChoiceBox::FaceChoiceBox(QWidget *over, const QString &player, const QStringList &facePaths)
    : OverlayPanel(over)
{
    setObjectName(QStringLiteral("frmGezicht"));
    const QString title = QStringLiteral("KIES JE GEZICHTJE");
    setWidths(560, 800);
    addHeading(title);
    QLabel *text = plainLabel(card(), QStringLiteral("lblTekst"),
                              QStringLiteral("Dag %1! Welk gezichtje wil jij op je knop?").arg(player),
                              scaledFont(15, true), QColor(0, 0, 128));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    content()->addWidget(text);

    auto *grid = new QGridLayout;
    grid->setSpacing(scale().length(8));
    for (int face = 0; face < facePaths.size(); ++face) {
        auto *tile = new PictureTile(QString(), scale().length(82), 0, card());
        tile->setObjectName(QStringLiteral("cmdGezicht%1").arg(face));
        tile->setAccessibleName(QStringLiteral("Gezichtje %1").arg(face + 1));
        // Kept in the GIF's own palette: fourteen faces in 32 bits would take 13 MB at once.
        tile->setPicture(decodePicture(facePaths[face]));
        // face / columns is the row and face % columns the column, so the faces fill a row from
        // left to right before the next row starts.
        grid->addWidget(tile, face / columns, face % columns, Qt::AlignCenter);
        m_tiles.append(tile);
        // The index is captured by value, so each tile reports its own position.
        connect(tile, &QAbstractButton::clicked, this, [this, face] { finish(face); });
    }
    content()->addLayout(grid);

    auto *row = new QHBoxLayout;
    row->addStretch(1);
    m_skip = new ColourButton(QStringLiteral("Overslaan"), QColor(0, 255, 255), card());
    m_skip->setObjectName(QStringLiteral("cmdOverslaan"));
    m_skip->setFont(scaledFont(18, true));
    m_skip->setAutoDefault(false);
    // The button's own style is rescaled to the panel's factor and a horizontal padding is
    // appended, so it keeps proportion with the rest of the card.
    m_skip->setStyleSheet(ScaledLayout::scaledStyleSheet(m_skip->styleSheet(), scale().factor)
                          + QStringLiteral("QPushButton { padding: 0px %1px; }").arg(scale().length(14)));
    m_skip->setMinimumSize(scale().size(QSize(97, 39)));
    row->addWidget(m_skip);
    row->addStretch(1);
    content()->addLayout(row);
    connect(m_skip, &QPushButton::clicked, this, [this] { finish(-1); });
}

FaceChoiceBox::~FaceChoiceBox()
{
    if (current() == this)
        current() = nullptr;
    if (m_loop)
        m_loop->exit();
}

int FaceChoiceBox::run()
{
    QEventLoop loop;
    m_loop = &loop;
    // The previous waiting box is saved, so a run started inside another run hands the slot back
    // when it returns.
    FaceChoiceBox *before = current();
    current() = this;
    open();
    // Focus goes to the first tile so the keyboard can start choosing at once. With no faces,
    // nothing gets focus and only "Overslaan" is left.
    if (!m_tiles.isEmpty())
        m_tiles.first()->setFocus(Qt::OtherFocusReason);
    loop.exec(QEventLoop::DialogExec);
    // Cleared as soon as the loop returns, so a later finish or the destructor no longer calls
    // exit on this loop, which is gone.
    m_loop = nullptr;
    current() = before;
    hide();
    return m_face;
}

FaceChoiceBox *FaceChoiceBox::waiting()
{
    return current();
}

void FaceChoiceBox::finish(int face)
{
    m_face = face;
    hide();
    if (m_loop)
        m_loop->exit();
}

bool FaceChoiceBox::eventFilter(QObject *watched, QEvent *event)
{
    auto *tile = qobject_cast<PictureTile *>(watched);
    // Arrow moves between tiles are left to moveBetween, with the grid's column count. A key it
    // handles is swallowed. Any other event, or any widget not among the tiles, goes on to
    // OverlayPanel.
    if (event->type() == QEvent::KeyPress && tile && m_tiles.contains(tile)
        && PictureTile::moveBetween(m_tiles, columns, static_cast<QKeyEvent *>(event)))
        return true;
    return OverlayPanel::eventFilter(watched, event);
}
