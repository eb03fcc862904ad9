#include "app/EndWindow.h"

#include "core/AppPaths.h"
#include "ui/Picture.h"
#include "ui/Twips.h"
#include "ui/WindowLook.h"

#include <QCloseEvent>
#include <QLabel>

#include <algorithm>

namespace {

const QColor navy(0, 0, 128);

} // namespace

EndWindow::EndWindow(const QString &playerName, const AppPaths &paths, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmEinde"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("  SMOELTJES"));
    giveWindowBackground(this, false);
    resize(px(15240), px(10905));

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgEinde"));
    picture->setScaledContents(true);
    picture->setGeometry(twipsRect(4200, 600, 3735, 3345));
    picture->setPixmap(loadPicture(paths.picture(QStringLiteral("SM2.gif")), picture->size(), devicePixelRatioF()));

    QLabel *thanks = plainLabel(this, QStringLiteral("Label2"), QStringLiteral("Bedankt,"), arial(20.25, true), navy);
    thanks->setGeometry(twipsRect(4200, 4320, 1815, 495));

    QLabel *name = plainLabel(this, QStringLiteral("lblNaam"), playerName.isEmpty() ? QStringLiteral("vriendje") : playerName,
                             arial(20.25, true), QColor(192, 0, 0));
    name->move(px(6120), px(4320));
    name->adjustSize(); // grows to the right with the name, never cut

    QLabel *words = plainLabel(this, QStringLiteral("Label1"),
                              QStringLiteral("Vond je het de moeite waard ?                  Fijn zo !"
                                             "                Bedankt voor je moeite en ...          "
                                             "tot een volgende keer !"),
                              arial(15.75, true), navy);
    words->setWordWrap(true);
    words->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    words->setGeometry(twipsRect(3720, 4920, 4815, 1455));
    // The design's height cuts the last line's descenders off in Liberation Sans: grow down to fit.
    words->resize(words->width(), std::max(words->height(), words->heightForWidth(words->width())));

    addPlayAreaLines(this);

    m_timer1.setObjectName(QStringLiteral("Timer1"));
    m_timer1.setParent(this);
    m_timer1.setInterval(endDelayMilliseconds);
    m_timer1.setSingleShot(true);
    connect(&m_timer1, &QTimer::timeout, this, &EndWindow::timeUp);
    m_timer1.start();
}

void EndWindow::closeEvent(QCloseEvent *event)
{
    // No way out but the timer: the program ends on its own.
    event->ignore();
}
