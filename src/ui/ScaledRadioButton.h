#pragma once

#include <QRadioButton>

// A QRadioButton whose indicator, icon and gaps grow with its text (see OptionLook); the whole
// control takes the click, not only its indicator and its letters.
class ScaledRadioButton : public QRadioButton
{
    Q_OBJECT

public:
    explicit ScaledRadioButton(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
    void paintEvent(QPaintEvent *event) override;
};
