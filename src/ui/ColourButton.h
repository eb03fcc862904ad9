#pragma once

#include <QColor>
#include <QPushButton>

// A push button with a coloured face and dark text, friendlier than the platform's grey.
class ColourButton : public QPushButton
{
    Q_OBJECT

public:
    ColourButton(const QString &text, const QColor &face, QWidget *parent = nullptr);
};
