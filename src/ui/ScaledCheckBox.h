#pragma once

#include <QCheckBox>

// A QCheckBox whose indicator and gaps grow with its text (see OptionLook); the whole
// control takes the click, not only its indicator and its letters.
class ScaledCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit ScaledCheckBox(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
    void paintEvent(QPaintEvent *event) override;
};
