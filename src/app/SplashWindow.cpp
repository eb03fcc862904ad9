/*
 * Builds the frameless start screen: a grey framed card carrying the title, the logo, a version
 * line and three lines of text, each placed by a design rectangle. A timer, started in the
 * constructor, fires after startDelayMilliseconds; it stops itself and emits startRequested()
 * once. The window is then scaled from its fixed design size and centred on the primary screen's
 * free area.
 */
#include "app/SplashWindow.h"

#include "ui/Picture.h"
#include "ui/Twips.h"
#include "ui/WindowLook.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace {


// Makes a label with plainLabel and gives it a fixed box and an alignment; it wraps its words
// unless the caller turns that off, and it defaults to top-left.
QLabel *label(QWidget *parent, const char *name, const QString &text, const QFont &font, const QColor &colour,
              const QRect &geometry, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop)
{
    QLabel *l = plainLabel(parent, QLatin1String(name), text, font, colour);
    l->setGeometry(geometry);
    l->setAlignment(alignment);
    l->setWordWrap(true);
    return l;
}

} // namespace

SplashWindow::SplashWindow(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmIntro"));
    setAttribute(Qt::WA_DeleteOnClose);
    giveWindowBackground(this, false);
    setWindowTitle(QStringLiteral("Smoeltjes"));

    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("FrameIntro"));
    frame->setFont(designFont(QStringLiteral("Times New Roman"), 8.25));
    frame->setGeometry(twipsRect(240, 120, 6480, 4770));
    // The style sheet is bound to this one group box by its object name, so the labels inside keep
    // their own look; the zero top margin leaves no room for a title the frame does not have.
    frame->setStyleSheet(QStringLiteral("QGroupBox#FrameIntro { background-color: rgb(224, 224, 224);"
                                        " border: 2px groove rgb(190, 190, 190); border-radius: 6px; margin-top: 0px; }"));

    // From the logo's edge to well inside the frame: the title is a little wider than its designed box
    // and would touch the frame's right edge.
    label(frame, "Label1", QStringLiteral("Smoeltjes"), arial(32.25, true), QColor(255, 0, 0),
          twipsRect(3375, 240, 2985, 1485), Qt::AlignCenter);

    auto *logo = new QLabel(frame);
    logo->setObjectName(QStringLiteral("imgLogo"));
    // The logo is stretched to fill its design box, whatever the picture's own size.
    logo->setScaledContents(true);
    logo->setPixmap(storedPicture(QStringLiteral("logo")));
    logo->setGeometry(twipsRect(120, 240, 3255, 2175));

    // Wide enough for its text without measuring it: measuring would read the font database
    // before the splash is on screen.
    QLabel *version = label(frame, "lblVersion", QStringLiteral("Versie 1.0"), arial(12, true), QColor(0, 0, 255),
                            twipsRect(4320, 2160, 1125 + 600, 285), Qt::AlignLeft | Qt::AlignVCenter);
    // The version stays on one line inside its widened box, rather than wrapping.
    version->setWordWrap(false);

    const QColor blue(0, 0, 255);
    label(frame, "lblIntro2", QStringLiteral(" DIT PROGRAMMA IS \"FREEWARE\""), arial(9.75, true), blue,
          twipsRect(1080, 3000, 4455, 255 + 60));
    label(frame, "lblIntro3",
          QStringLiteral("KLIK IN HET VOLGENDE SCHERM IN HET MENU OP DE KNOP \"INFO TOVERLAB\" VOOR MEER UITLEG."),
          arial(9.75, true), blue, twipsRect(720, 3480, 5055, 615), Qt::AlignHCenter | Qt::AlignTop);
    label(frame, "lblDank", QStringLiteral("Met dank aan : All Internet Community - ..."), arial(9.75, true),
          QColor(255, 0, 0), twipsRect(1080, 4200, 4215 + 300, 375));

    m_timer1.setObjectName(QStringLiteral("Timer1"));
    m_timer1.setParent(this);
    m_timer1.setInterval(startDelayMilliseconds);
    connect(&m_timer1, &QTimer::timeout, this, [this] {
        // Stopped first: the name box that follows runs its own event loop.
        m_timer1.stop();
        emit startRequested();
    });
    // The delay counts from construction, not from the moment the window first shows.
    m_timer1.start();

    // The design size goes through px() like the rest of the geometry, and the children are scaled
    // together with the window.
    ScaledLayout::scaleFixedWindow(this, m_layout, QSize(px(6885), px(5085)));
    // Without a primary screen the window stays where it was placed. Example: a 1920×1040 free
    // area has its centre at (959, 519) and a 460×340 window at (229, 169), so the window moves to
    // (730, 350).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
