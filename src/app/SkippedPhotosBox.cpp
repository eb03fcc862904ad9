#include "app/SkippedPhotosBox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

SkippedPhotosBox::SkippedPhotosBox(const QString &folderLabel, const QStringList &lines, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOvergeslagen"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Overgeslagen bestanden"));

    auto *intro = new QLabel(QStringLiteral("Deze bestanden in %1 gebruikt Smoeltjes niet:").arg(folderLabel), this);
    intro->setTextFormat(Qt::PlainText);
    intro->setWordWrap(true);

    // List items are never read as markup: file names show as they are.
    auto *list = new QListWidget(this);
    list->setObjectName(QStringLiteral("lstOvergeslagen"));
    list->addItems(lines);
    list->setSelectionMode(QAbstractItemView::NoSelection);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close = buttons->addButton(QStringLiteral("Sluiten"), QDialogButtonBox::AcceptRole);
    close->setObjectName(QStringLiteral("cmdSluiten"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(list);
    layout->addWidget(buttons);
    resize(520, 320);
}
