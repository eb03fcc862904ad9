#pragma once

#include <QLabel>

// A label that shows its picture stretched over its whole area, drawn straight from the one
// pixmap it holds. A plain QLabel with scaled contents keeps two more copies of the picture (an
// image and a scaled pixmap) and rebuilds them at every new size; pictures here are decoded at the
// size they are shown at, so they are usually drawn pixel for pixel.
class PictureLabel : public QLabel
{
    Q_OBJECT

public:
    explicit PictureLabel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
