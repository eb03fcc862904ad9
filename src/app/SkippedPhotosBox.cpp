/*
 * Lists the files that were passed over in a folder, one line each, under a title and a sentence
 * that names the folder. The list is read-only and sized to its lines, and one centred "Sluiten"
 * button closes the panel, which deletes itself on close.
 */
#include "app/SkippedPhotosBox.h"

#include "ui/ColourButton.h"
#include "ui/ScaledLayout.h"
#include "ui/WindowLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

SkippedPhotosBox::SkippedPhotosBox(const QString &folderLabel, const QStringList &lines, QWidget *parent)
    : OverlayPanel(parent)
{
    setObjectName(QStringLiteral("frmOvergeslagen"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Overgeslagen bestanden"));
    setAccessibleName(windowTitle());
    setWidths(560, 760);

    content()->addWidget(
        plainLabel(card(), QStringLiteral("lblTitel"), windowTitle(), scaledFont(15.75, true), QColor(0, 0, 192)));
    QLabel *intro = plainLabel(card(), QStringLiteral("lblUitleg"),
                               QStringLiteral("Deze bestanden in %1 gebruikt Smoeltjes niet:").arg(folderLabel),
                               scaledFont(12, true), QColor(0, 0, 128));
    intro->setWordWrap(true);
    content()->addWidget(intro);

    // List items are never read as markup: file names show as they are.
    auto *list = new QListWidget(card());
    list->setObjectName(QStringLiteral("lstOvergeslagen"));
    list->setAccessibleName(windowTitle());
    // Each line becomes one item, in the given order.
    list->addItems(lines);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFont(scaledFont(12));
    // The height follows the line count, held between three and eight rows: 1 line reserves 3 rows
    // and 20 lines reserve 8, so a long list scrolls instead of stretching the panel.
    const int rows = std::clamp(int(lines.size()), 3, 8);
    // Adds 12 scaled units to the rows' height as room for the list's frame.
    list->setMinimumHeight(rows * QFontMetrics(list->font()).height() + scale().length(12));
    content()->addWidget(list);

    auto *row = new QHBoxLayout;
    row->addStretch(1);
    auto *close = new ColourButton(QStringLiteral("Sluiten"), QColor(0, 255, 255), card());
    close->setObjectName(QStringLiteral("cmdSluiten"));
    close->setFont(scaledFont(15.75));
    close->setStyleSheet(ScaledLayout::scaledStyleSheet(close->styleSheet(), scale().factor));
    close->setMinimumSize(scale().size(QSize(px(1455), px(495))));
    close->setAutoDefault(false);
    row->addWidget(close);
    // With stretches on both sides, the button sits in the middle of its row.
    row->addStretch(1);
    content()->addLayout(row);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // The focus starts on "Sluiten", so a key press can close the box at once.
    close->setFocus(Qt::OtherFocusReason);
}
