/*
 * Shows the full path of a photo folder that could not be opened: a heading, a short explanation,
 * the path in a read-only field, and a copy and a close button pushed to the right. Copying puts
 * the path on the clipboard and relabels the button; closing ends the panel.
 */
#include "app/FolderPathBox.h"

#include "ui/ColourButton.h"
#include "ui/ScaledLayout.h"
#include "ui/WindowLook.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FolderPathBox::FolderPathBox(const QString &path, QWidget *parent)
    : OverlayPanel(parent)
{
    setObjectName(QStringLiteral("frmFotoMap"));
    // Deleted on close, so the close button and cancelled() both free it and no caller has to.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("De map met foto's"));
    setAccessibleName(windowTitle());
    setWidths(520, 760);

    QLabel *heading = plainLabel(card(), QStringLiteral("lblTitel"), windowTitle(), scaledFont(15.75, true), QColor(0, 0, 192));
    content()->addWidget(heading);
    QLabel *intro = plainLabel(card(), QStringLiteral("lblUitleg"),
                               QStringLiteral("De map kon niet worden geopend. Zet de foto's in deze map:"),
                               scaledFont(12, true), QColor(0, 0, 128));
    intro->setWordWrap(true);
    content()->addWidget(intro);

    auto *field = new QLineEdit(path, card());
    field->setObjectName(QStringLiteral("txtMap"));
    field->setAccessibleName(windowTitle());
    field->setReadOnly(true);
    // A long path shows its beginning rather than its end.
    field->setCursorPosition(0);
    field->setFont(scaledFont(12));
    content()->addWidget(field);

    auto *row = new QHBoxLayout;
    row->addStretch(1);
    auto *copy = new ColourButton(QStringLiteral("Kopiëren"), QColor(255, 255, 0), card());
    copy->setObjectName(QStringLiteral("cmdKopieren"));
    auto *close = new ColourButton(QStringLiteral("Sluiten"), QColor(0, 255, 255), card());
    close->setObjectName(QStringLiteral("cmdSluiten"));
    for (QPushButton *button : {copy, close}) {
        button->setFont(scaledFont(15.75));
        button->setStyleSheet(ScaledLayout::scaledStyleSheet(button->styleSheet(), scale().factor));
        button->setMinimumSize(scale().size(QSize(px(1455), px(495))));
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    content()->addLayout(row);
    // The path is captured by value; the new caption confirms the copy and stays.
    connect(copy, &QPushButton::clicked, this, [path, copy] {
        QGuiApplication::clipboard()->setText(path);
        copy->setText(QStringLiteral("Gekopieerd"));
    });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Focus starts on the close button, so Space closes the panel at once.
    close->setFocus(Qt::OtherFocusReason);
}
