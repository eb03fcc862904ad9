#include "app/FolderPathBox.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FolderPathBox::FolderPathBox(const QString &path, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFotoMap"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("De map met foto's"));

    auto *intro = new QLabel(QStringLiteral("De map kon niet worden geopend. Zet de foto's in deze map:"), this);
    intro->setTextFormat(Qt::PlainText);
    intro->setWordWrap(true);

    auto *field = new QLineEdit(path, this);
    field->setObjectName(QStringLiteral("txtMap"));
    field->setReadOnly(true);
    field->setCursorPosition(0);
    field->setMinimumWidth(420);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *copy = buttons->addButton(QStringLiteral("Kopiëren"), QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("cmdKopieren"));
    QPushButton *close = buttons->addButton(QStringLiteral("Sluiten"), QDialogButtonBox::AcceptRole);
    close->setObjectName(QStringLiteral("cmdSluiten"));
    connect(copy, &QPushButton::clicked, this, [path, copy] {
        QGuiApplication::clipboard()->setText(path);
        copy->setText(QStringLiteral("Gekopieerd"));
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(field);
    layout->addWidget(buttons);
}
