#pragma once

#include <QColor>
#include <QLabel>

// A one-line plain-text label with a soft halo around its letters, so that it can be read on
// any picture behind it, from a pale sky to a night sky. The halo grows with the font.
class HaloLabel : public QLabel
{
    Q_OBJECT

public:
    HaloLabel(const QString &text, const QColor &halo, QWidget *parent = nullptr);

    QColor halo() const { return m_halo; }
    // How far the halo reaches beyond the letters, in pixels at the current font.
    int haloWidth() const;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void fitMargins();

    QColor m_halo;
};
