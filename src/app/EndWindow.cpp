/*
 * Shows the closing screen: a picture, a thank-you with the player's name, and a warning line when
 * scores were not kept. The fixed-position labels are captured once into a ScaledLayout, so a
 * resize rescales them together. The picture is decoded again only when the scale factor really
 * changes. A single-shot timer started in the constructor emits timeUp after endDelayMilliseconds.
 * Any close request is ignored.
 */
#include "app/EndWindow.h"

#include "core/AppPaths.h"
#include "game/GameSession.h"
#include "ui/Picture.h"
#include "ui/PictureLabel.h"
#include "ui/Twips.h"
#include "ui/WindowLook.h"

#include <QCloseEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QResizeEvent>

namespace {

const QColor navy(0, 0, 128);

// The thank-you text keeps a run of spaces where one sentence ends and the next line begins.
QString sentencesOnLines(const QString &text)
{
    // Splits only on runs of two or more spaces, so single spaces inside a sentence stay. "A ?
    // B" becomes "A ?" and "B" on two lines. SkipEmptyParts drops the empty piece a leading or
    // trailing run would leave.
    static const QRegularExpression lineBreak(QStringLiteral(" {2,}"));
    return text.split(lineBreak, Qt::SkipEmptyParts).join(QLatin1Char('\n'));
}

} // namespace

EndWindow::EndWindow(const QString &playerName, const AppPaths &paths, bool scoresKept, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_paths(paths)
{
    setObjectName(QStringLiteral("frmEinde"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("  SMOELTJES"));
    giveWindowBackground(this, false);
    resize(px(15240), px(10905));

    m_picture = new PictureLabel(this);
    m_picture->setObjectName(QStringLiteral("imgEinde"));
    m_picture->setGeometry(twipsRect(4200, 600, 3735, 3345));
    // Comes after setGeometry on purpose: the picture is decoded at the label's size times the
    // device pixel ratio.
    loadPicture();

    QLabel *thanks = plainLabel(this, QStringLiteral("Label2"), QStringLiteral("Bedankt,"), arial(20.25, true), navy);
    thanks->setGeometry(twipsRect(4200, 4320, 1815, 495));

    QLabel *name = plainLabel(this, QStringLiteral("lblNaam"), GameSession::playerName(playerName), arial(20.25, true),
                             QColor(192, 0, 0));
    // Placed by position and sized to its own text rather than given a fixed rectangle, so the
    // name's length decides the width.
    name->move(px(6120), px(4320));
    name->adjustSize(); // grows to the right with the name, never cut
    ScaledLayout::growsWithText(name);

    QLabel *words = plainLabel(this, QStringLiteral("Label1"),
                              sentencesOnLines(QStringLiteral("Vond je het de moeite waard ?                  Fijn zo !"
                                                              "                Bedankt voor je moeite en ...          "
                                                              "tot een volgende keer !")),
                              arial(15.75, true), navy);
    words->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    words->setGeometry(twipsRect(3720, 4920, 4815, 1455));
    // Each sentence keeps its own line: the label grows with its text rather than wrapping or cutting it.
    ScaledLayout::growsWithText(words);

    if (!scoresKept) {
        QLabel *notKept = plainLabel(this, QStringLiteral("lblScoresNietBewaard"),
                                     QStringLiteral("De scores van dit spel konden niet bewaard worden."),
                                     arial(12, true), QColor(192, 0, 0));
        notKept->move(px(3720), px(6600));
        notKept->adjustSize();
        ScaledLayout::growsWithText(notKept);
    }

    addPlayAreaLines(this);
    // Captured only after every child exists, the optional warning line included, so all of them
    // take part in the scaling.
    m_layout.capture(this);

    m_timer1.setObjectName(QStringLiteral("Timer1"));
    m_timer1.setParent(this);
    m_timer1.setInterval(endDelayMilliseconds);
    m_timer1.setSingleShot(true);
    connect(&m_timer1, &QTimer::timeout, this, &EndWindow::timeUp);
    // Started at once: the delay counts from construction, not from when the window is first
    // shown.
    m_timer1.start();
}

void EndWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The factor is read before apply. A resize that keeps the same scale then reuses the current
    // pixmap instead of decoding it again.
    const qreal before = m_layout.scale().factor;
    if (m_layout.apply(Scale::fitting(size())) && m_layout.scale().factor != before)
        loadPicture();
}

void EndWindow::loadPicture()
{
    // The leading :: reaches the free loadPicture, which this member of the same name would
    // otherwise hide.
    m_picture->setPixmap(::loadPicture(m_paths.picture(QStringLiteral("SM2.gif")), m_picture->size(), devicePixelRatioF()));
}

void EndWindow::closeEvent(QCloseEvent *event)
{
    // No way out but the timer: the program ends on its own.
    event->ignore();
}
