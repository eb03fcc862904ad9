#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QImage>

class QKeyEvent;

// A big button of a picture with a name below it, drawn in the game's look: a player to play as,
// a drawn face to choose, a photo on the progress page with a coloured ring. The name is drawn as
// plain text; with no picture the tile shows the name's first letter in a circle.
class PictureTile : public QAbstractButton
{
    Q_OBJECT

public:
    // `pictureSide` and `captionHeight` in pixels (already at the window's factor).
    PictureTile(const QString &caption, int pictureSide, int captionHeight, QWidget *parent = nullptr);

    void setPicture(const QImage &picture);
    bool hasPicture() const { return !m_picture.isNull(); }
    QString caption() const { return m_caption; }
    // A ring round the picture in this colour; an invalid colour draws none.
    void setRing(const QColor &colour);
    QColor ring() const { return m_ring; }

    QSize sizeHint() const override;

    // Arrows move the keyboard between `tiles` laid out `columns` a row; true when the key was one.
    static bool moveBetween(const QList<PictureTile *> &tiles, int columns, const QKeyEvent *key);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }

private:
    QString m_caption;
    QImage m_picture;
    QColor m_ring;
    int m_side;
    int m_captionHeight;
};
