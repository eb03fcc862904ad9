#include "ui/WindowLook.h"

#include "ui/Picture.h"
#include "ui/Twips.h"

#include <QIcon>
#include <QLabel>

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

QLabel *plainLabel(QWidget *parent, const QString &name, const QString &text, const QFont &font,
                   const QColor &colour)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    setTextColour(label, colour);
    return label;
}

void giveWindowBackground(QWidget *window, bool tiled)
{
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, QColor(224, 224, 224));
    if (tiled) {
        const QPixmap tile = storedPicture(QStringLiteral("achtergrond"), window->devicePixelRatioF());
        if (!tile.isNull())
            palette.setBrush(QPalette::Window, QBrush(tile));
    }
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

void addPlayAreaLines(QWidget *window)
{
    // They mark the play area's edges without a colour of their own: on the tiled ground a grey or
    // white line would stand as a stray stripe across the screen.
    auto *line1 = new QWidget(window);
    line1->setObjectName(QStringLiteral("Line1"));
    line1->setGeometry(0, px(8400) - 1, px(12000), 2);
    line1->setStyleSheet(QStringLiteral("background-color: transparent;"));
    auto *line2 = new QWidget(window);
    line2->setObjectName(QStringLiteral("Line2"));
    line2->setGeometry(px(12000) - 1, 0, 2, px(8400));
    line2->setStyleSheet(QStringLiteral("background-color: transparent;"));
    line1->lower();
    line2->lower();
}

QIcon programIcon()
{
    // Qt caches every size it hands out: the full picture would cost a megabyte for the whole run.
    const QPixmap picture = storedPicture(QStringLiteral("smoeltjes"), 1.0);
    QIcon icon;
    if (picture.isNull())
        return icon;
    for (const int side : {16, 32, 48, 64}) {
        QPixmap scaled = picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(1.0);
        icon.addPixmap(scaled);
    }
    return icon;
}
