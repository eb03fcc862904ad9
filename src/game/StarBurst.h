#pragma once

#include <QWidget>

// A few stars that fly out from the middle of the widget and fade as `progress` runs from 0 to 1:
// the praise around a face named right. Clicks go through it.
class StarBurst : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal progress READ progress WRITE setProgress)

public:
    static constexpr int starCount = 7;

    explicit StarBurst(QWidget *parent = nullptr);

    qreal progress() const { return m_progress; }
    void setProgress(qreal progress);
    // The size of one star at its largest, in pixels.
    void setStarSize(int pixels);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_progress = 0;
    int m_starSize = 16;
};
