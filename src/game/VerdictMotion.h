#pragma once

#include <QObject>
#include <QParallelAnimationGroup>
#include <QPoint>
#include <QPointer>
#include <QVariantAnimation>

class StarBurst;
class QWidget;

// The short movement that goes with a verdict: a face named right bounces twice among stars, a
// face named wrong sways softly. The face ends where it began; tests drive animation() by hand.
class VerdictMotion : public QObject
{
    Q_OBJECT

public:
    static constexpr int rightMilliseconds = 1000;
    static constexpr int wrongMilliseconds = 1000;

    explicit VerdictMotion(QObject *parent = nullptr);
    ~VerdictMotion() override;

    // Moves `face` by at most `reach` pixels; the stars surround it when `right`.
    void start(bool right, QWidget *face, StarBurst *stars, int reach);
    // Ends the movement at once, the face back in its place.
    void stop();
    QAbstractAnimation *animation() { return &m_group; }

private:
    void moveFace(qreal progress);
    void finished();

    QParallelAnimationGroup m_group;
    QVariantAnimation *m_face = nullptr;
    QVariantAnimation *m_stars = nullptr;
    QPointer<QWidget> m_moved;
    QPointer<StarBurst> m_burst;
    QPoint m_home;
    int m_reach = 0;
    bool m_right = true;
};
