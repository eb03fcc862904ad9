#pragma once

#include <QAbstractButton>
#include <QPixmap>

class QPainter;

// A picture that can be clicked: a real button (keyboard, accessibility bus) that paints its
// picture stretched over its whole area. Its tooltip doubles as its accessible name.
class ImageButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit ImageButton(QWidget *parent = nullptr);

    void setPicture(const QPixmap &picture);
    QPixmap picture() const { return m_picture; }
    void setToolTipAndName(const QString &tip);
    // A red stroke through the picture: what it switches is off.
    void setCrossedOut(bool crossedOut);
    bool isCrossedOut() const { return m_crossedOut; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintFocusRing(QPainter &painter) const;
    void paintStroke(QPainter &painter) const;

    QPixmap m_picture;
    bool m_crossedOut = false;
};
