/*
 * Builds the player picker: a tile grid with one tile per earlier player, then the prompt, a name
 * field and OK and Cancel. run() opens the panel and blocks in a local event loop until finish()
 * stores a choice and exits it; a tile gives its name untyped, OK the field's text as typed,
 * Cancel or cancelling an empty choice.
 */
#include "app/PlayerPicker.h"

#include "learning/PlayerList.h"
#include "photos/PhotoPicture.h"
#include "ui/ColourButton.h"
#include "ui/HeldKeyGuard.h"
#include "ui/Picture.h"
#include "ui/PictureTile.h"
#include "ui/ScaledLayout.h"
#include "ui/WindowLook.h"

#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The picker whose run() is in progress; run() saves and restores it and the destructor clears it.
PlayerPicker *&current()
{
    static PlayerPicker *picker = nullptr;
    return picker;
}

// Design pixels of a player's picture and of the name below it.
constexpr int pictureSide = 80;
constexpr int captionHeight = 24;

} // namespace

PlayerPicker::PlayerPicker(QWidget *over, const QString &title, const QString &prompt, const QList<Entry> &entries,
                           PhotoDecodeQueue::Decode decode)
    : OverlayPanel(over)
{
    setObjectName(QStringLiteral("frmSpelers"));
    setWidths(560, 800);
    addHeading(title);

    auto *grid = new QGridLayout;
    grid->setSpacing(scale().length(10));
    const int side = scale().length(pictureSide);
    for (const Entry &entry : entries) {
        auto *tile = new PictureTile(entry.name, side, scale().length(captionHeight), card());
        tile->setObjectName(QStringLiteral("cmdSpeler%1").arg(m_tiles.size()));
        tile->setFont(scaledFont(12, true));
        const int at = int(m_tiles.size());
        // Tiles fill rows left to right: with 6 columns the eighth tile, at 7, lands in row 1,
        // column 1.
        grid->addWidget(tile, at / columns, at % columns, Qt::AlignCenter);
        m_tiles.append(tile);
        connect(tile, &QAbstractButton::clicked, this, [this, name = entry.name] { finish({name, false}); });
        if (!entry.photoPath.isEmpty()) {
            if (!m_queue)
                m_queue = std::make_unique<PhotoDecodeQueue>(decode ? decode : PhotoDecodeQueue::Decode(PhotoPicture::load));
            // Asked for in device pixels, so on a 2x screen a side of 80 requests 160 by 160.
            const quint64 number = m_queue->request(entry.photoPath, QSize(side, side) * devicePixelRatioF());
            QPointer<PictureTile> guard = tile;
            const QString face = entry.facePath;
            // Every tile hears every decoded image: the request number keeps only its own, and the
            // QPointer skips a tile already gone. With the tile as context, the connection ends
            // with it.
            connect(m_queue.get(), &PhotoDecodeQueue::decoded, tile, [guard, number, face](quint64 done, const QImage &image) {
                if (done != number || !guard)
                    return;
                // A photo that cannot be read shows the chosen face, or the first letter.
                guard->setPicture(image.isNull() && !face.isEmpty() ? decodePicture(face) : image);
            });
        } else if (!entry.facePath.isEmpty()) {
            tile->setPicture(decodePicture(entry.facePath));
        }
    }
    content()->addLayout(grid);
    // Tab from the last tile goes back to the first.
    if (!m_tiles.isEmpty())
        setTabOrder(m_tiles.last(), m_tiles.first());

    // The designed prompt and field, for a new name.
    QLabel *text = plainLabel(card(), QStringLiteral("lblTekst"), prompt, scaledFont(12, true), QColor(0, 0, 128));
    text->setWordWrap(true);
    content()->addWidget(text);

    m_field = new QLineEdit(card());
    m_field->setObjectName(QStringLiteral("txtNaam"));
    m_field->setAccessibleName(title);
    m_field->setMaxLength(PlayerList::longestName);
    m_field->setFont(scaledFont(18, true));
    m_field->setStyleSheet(ScaledLayout::scaledStyleSheet(
        QStringLiteral("QLineEdit { background: white; border: 2px solid rgb(200, 190, 120); border-radius: 6px;"
                       " padding: 4px; color: black; }"
                       "QLineEdit:focus { border: 3px solid rgb(0, 0, 160); }"),
        scale().factor));
    content()->addWidget(m_field);

    auto *row = new QHBoxLayout;
    row->setSpacing(scale().length(24));
    row->addStretch(1);
    m_ok = new ColourButton(QStringLiteral("OK"), QColor(170, 235, 150), card());
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_cancel = new ColourButton(QStringLiteral("Annuleren"), QColor(255, 190, 170), card());
    m_cancel->setObjectName(QStringLiteral("cmdAnnuleren"));
    for (QPushButton *push : {m_ok, m_cancel}) {
        push->setFont(scaledFont(18, true));
        push->setAutoDefault(false);
        push->setStyleSheet(ScaledLayout::scaledStyleSheet(push->styleSheet(), scale().factor)
                            + QStringLiteral("QPushButton { padding: 0px %1px; }").arg(scale().length(14)));
        push->setMinimumSize(scale().size(QSize(97, 39)));
        row->addWidget(push);
    }
    row->addStretch(1);
    content()->addLayout(row);
    connect(m_ok, &QPushButton::clicked, this, [this] { finish({m_field->text(), true}); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { finish({}); });

    HeldKeyGuard::watchApplication();
}

PlayerPicker::~PlayerPicker()
{
    // A picker destroyed while waiting unregisters itself and ends its loop.
    if (current() == this)
        current() = nullptr;
    if (m_loop)
        m_loop->exit();
}

PlayerPicker::Choice PlayerPicker::run()
{
    QEventLoop loop;
    m_loop = &loop;
    // Nested pickers unwind in order: the one waiting before this comes back to waiting() once
    // this loop ends.
    PlayerPicker *before = current();
    current() = this;
    open();
    // The most recent player first: a child who played last time only presses Enter.
    if (!m_tiles.isEmpty())
        m_tiles.first()->setFocus(Qt::OtherFocusReason);
    else
        m_field->setFocus(Qt::OtherFocusReason);
    // Returns only when finish() or the destructor exits it.
    loop.exec(QEventLoop::DialogExec);
    m_loop = nullptr;
    current() = before;
    hide();
    // Whatever finish() stored; if nothing ever did, the default empty, untyped choice.
    return m_choice;
}

PlayerPicker *PlayerPicker::waiting()
{
    return current();
}

void PlayerPicker::finish(const Choice &choice)
{
    m_choice = choice;
    hide();
    if (m_loop)
        m_loop->exit();
}

void PlayerPicker::cancelled()
{
    finish({});
}

void PlayerPicker::confirmed()
{
    // Confirming the panel goes through OK, so the field's text counts as a typed name.
    m_ok->click();
}

bool PlayerPicker::eventFilter(QObject *watched, QEvent *event)
{
    auto *tile = qobject_cast<PictureTile *>(watched);
    // Only key presses on this picker's own tiles are handled: moveBetween gets the first chance,
    // then a letter or digit with no modifier beyond Shift or keypad moves the focus to the field
    // and is typed into it.
    if (event->type() == QEvent::KeyPress && tile && m_tiles.contains(tile)) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (PictureTile::moveBetween(m_tiles, columns, key))
            return true;
        // Typing on a button starts a new name in the field.
        if (!key->text().isEmpty() && key->text().at(0).isLetterOrNumber()
            && !(key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
            m_field->setFocus(Qt::OtherFocusReason);
            m_field->insert(key->text());
            return true;
        }
    }
    return OverlayPanel::eventFilter(watched, event);
}
