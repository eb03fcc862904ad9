/*
 * Runs a verdict's movement as a parallel group of two 0-to-1 animations: one moves the face about
 * its starting point, the other drives the star burst. start first stops any earlier run, which
 * puts that face back and hides its stars. finished restores the face's position and forgets both
 * widgets, whether reached from the group's end, from stop or from the destructor.
 */
#include "game/VerdictMotion.h"

#include "game/StarBurst.h"

#include <QWidget>
#include <QtMath>

VerdictMotion::VerdictMotion(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("verdictMotion"));
    m_face = new QVariantAnimation(&m_group);
    m_face->setStartValue(0.0);
    m_face->setEndValue(1.0);
    m_group.addAnimation(m_face);
    m_stars = new QVariantAnimation(&m_group);
    m_stars->setStartValue(0.0);
    m_stars->setEndValue(1.0);
    m_stars->setDuration(rightMilliseconds);
    m_group.addAnimation(m_stars);
    connect(m_face, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) { moveFace(value.toReal()); });
    connect(m_stars, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        if (m_burst && m_right)
            m_burst->setProgress(value.toReal());
    });
    connect(&m_group, &QAbstractAnimation::finished, this, &VerdictMotion::finished);
}

VerdictMotion::~VerdictMotion()
{
    stop();
}

void VerdictMotion::start(bool right, QWidget *face, StarBurst *stars, int reach)
{
    stop();
    m_right = right;
    m_moved = face;
    m_burst = stars;
    m_home = face ? face->pos() : QPoint();
    m_reach = reach;
    m_face->setDuration(right ? rightMilliseconds : wrongMilliseconds);
    // For a wrong answer the star animation lasts zero, so the group runs only as long as the
    // face's animation.
    m_stars->setDuration(right ? rightMilliseconds : 0);
    if (m_burst && right) {
        m_burst->setProgress(0);
        m_burst->show();
    }
    m_group.start();
}

void VerdictMotion::moveFace(qreal progress)
{
    if (!m_moved)
        return;
    // Both die away to nothing at the end, so the face lands softly where it began.
    const qreal fading = 1 - progress;
    QPoint offset;
    // Right: |sin 2πp| gives two upward bounces; at p = 0.25 with reach 40 the face stands 40 × 1
    // × 0.75 = 30 pixels up. Wrong: half the reach, one and a half sideways swings.
    if (m_right)
        offset.setY(-qRound(m_reach * std::abs(std::sin(2 * M_PI * progress)) * fading));
    else
        offset.setX(qRound(m_reach * 0.5 * std::sin(3 * M_PI * progress) * fading));
    m_moved->move(m_home + offset);
}

void VerdictMotion::stop()
{
    if (m_group.state() != QAbstractAnimation::Stopped)
        m_group.stop();
    finished();
}

void VerdictMotion::finished()
{
    if (m_moved)
        m_moved->move(m_home);
    m_moved = nullptr;
    if (m_burst)
        m_burst->hide();
    m_burst = nullptr;
}
