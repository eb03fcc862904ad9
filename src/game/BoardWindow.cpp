#include "game/BoardWindow.h"

#include "game/BoardTimers.h"
#include "game/ShownName.h"
#include "photos/PhotoPicture.h"
#include "ui/ColourButton.h"
#include "ui/Dialogs.h"
#include "ui/HaloLabel.h"
#include "ui/ImageButton.h"
#include "ui/Picture.h"
#include "ui/PictureLabel.h"
#include "ui/Twips.h"
#include "ui/WindowLook.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QRadioButton>
#include <QResizeEvent>
#include <QShortcut>

#include <cstdio>
#include <map>
#include <type_traits>
#include <utility>

namespace {

const QColor lightYellow(255, 255, 192);
const QColor navy(0, 0, 128);
const QColor darkBlue(0, 0, 192);

struct PlaceLayout
{
    QPoint face;  // twips
    QPoint name;  // twips
};

constexpr int faceWidth = 1995;
constexpr int faceHeight = 1890;
constexpr int nameWidth = 1395;
constexpr int nameHeight = 480;

const std::array<PlaceLayout, 4> fourFacePlaces{{
    {{360, 960}, {720, 3000}},
    {{2880, 960}, {3120, 3000}},
    {{360, 4320}, {720, 6360}},
    {{2880, 4320}, {3120, 6360}},
}};

// Two columns of three, numbered down the left column first.
const std::array<PlaceLayout, 6> sixFacePlaces{{
    {{240, 240}, {600, 2040}},
    {{360, 2640}, {600, 4440}},
    {{360, 5040}, {600, 6840}},
    {{2880, 240}, {3120, 2040}},
    {{2880, 2640}, {3120, 4440}},
    {{2880, 5040}, {3240, 6840}},
}};

struct MusicOption
{
    const char *caption;
    const char *tag;
    int top;
    int width;
};

// Index order; option 6 stands above option 5.
const std::array<MusicOption, 7> musicOptions{{
    {"even dansen ?", "5", 360, 1935},
    {"Iers deuntje 1", "1", 720, 1815},
    {"kleine symfonie", "2", 1080, 1935},
    {"Iers deuntje 2", "7", 1440, 1815},
    {"piano-muziek", "4", 1800, 1815},
    {"Iers deuntje 3", "3", 2520, 1815},
    {"regendansje", "6", 2160, 1815},
}};

QLabel *pictureLabel(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *label = new PictureLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    return label;
}

QGroupBox *panel(QWidget *parent, const char *name, const QString &title, const QFont &font,
                 const QColor &textColour, const QRect &geometry)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    box->setFont(font);
    box->setGeometry(geometry);
    box->setStyleSheet(QStringLiteral(
                           "QGroupBox#%1 { background-color: rgb(255, 255, 192); border: 2px solid rgb(200, 190, 120);"
                           " border-radius: 8px; margin-top: 0px; }"
                           "QGroupBox#%1::title { subcontrol-origin: padding; subcontrol-position: top left;"
                           " left: 8px; top: 2px; color: %2; }")
                           .arg(QLatin1String(name), textColour.name()));
    return box;
}

QRadioButton *option(QWidget *parent, const QString &name, const QString &text, const QFont &font,
                     const QColor &colour, const QRect &geometry)
{
    auto *button = new QRadioButton(text, parent);
    button->setObjectName(name);
    button->setFont(font);
    setTextColour(button, colour);
    button->setGeometry(geometry);
    return button;
}

// Room for a name under a face, and for a name beside an answer button, in twips.
constexpr int nameRoom = 2160;
constexpr int optionRoom = 2355;
constexpr qreal smallestNamePoints = 11;
// Pictures kept for the next turns: all fourteen drawn faces, or the photos of the last turns.
constexpr int picturesKept = 32;

// A name as it fits: at most twenty characters, in smaller type when the designed size (at the
// window's scale) is too wide for `room` twips, and cut with "…" when even the smallest is. The
// type shrinks by the same steps at every scale. A button shows "&" as is.
template <typename Widget>
void showName(Widget *widget, const QFont &designed, const QString &name, int room, const Scale &scale)
{
    const bool button = std::is_base_of_v<QAbstractButton, Widget>;
    auto plain = [button](QString text) { return button ? text.replace(QLatin1Char('&'), QStringLiteral("&&")) : text; };
    QString text = shownName(name);
    QFont font = scale.font(designed);
    const qreal smallest = smallestNamePoints * scale.factor;
    const qreal step = scale.factor;
    const int pixels = scale.length(px(room));
    widget->setFont(font);
    widget->setText(plain(text));
    while (widget->sizeHint().width() > pixels && font.pointSizeF() > smallest) {
        font.setPointSizeF(std::max(smallest, font.pointSizeF() - step));
        widget->setFont(font);
    }
    const int overflow = widget->sizeHint().width() - pixels;
    if (overflow > 0) {
        const QFontMetrics metrics(font);
        text = metrics.elidedText(text, Qt::ElideRight, metrics.horizontalAdvance(text) - overflow);
        widget->setText(plain(text));
    }
    widget->setProperty("fullName", name);
}

QCursor handCursor()
{
    const QPixmap hand = storedPicture(QStringLiteral("hand"));
    if (hand.isNull())
        return QCursor(Qt::PointingHandCursor);
    return QCursor(hand, 12, 1);
}

} // namespace

BoardWindow::BoardWindow(BoardModel &model, Dialogs &dialogs, const AppPaths &paths, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_model(model)
    , m_dialogs(dialogs)
    , m_paths(paths)
{
    setObjectName(model.config().windowName);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(px(18990), px(13365));
    giveWindowBackground(this, true);

    m_goed = storedPicture(QStringLiteral("goed"));
    m_fout = storedPicture(QStringLiteral("fout"));

    buildMusicPanel();
    buildSoundPanel();

    m_cmdStarten = new ColourButton(QStringLiteral("Starten"), QColor(255, 255, 0), this);
    m_cmdStarten->setObjectName(QStringLiteral("cmdStarten"));
    m_cmdStarten->setFont(arial(18));
    m_cmdStarten->setGeometry(twipsRect(1800, 600, 1575, 735));
    connect(m_cmdStarten, &QPushButton::clicked, &m_model, &BoardModel::start);

    m_cmdKlaar = new ColourButton(QStringLiteral("Klaar!"), QColor(255, 255, 0), this);
    m_cmdKlaar->setObjectName(QStringLiteral("cmdKlaar"));
    m_cmdKlaar->setFont(arial(18, true));
    connect(m_cmdKlaar, &QPushButton::clicked, &m_model, &BoardModel::ready);

    buildQuestionPanel();
    buildPlayArea();
    buildMenuStrip();

    // Stacking: what is listed first lies in front.
    const QList<QWidget *> frontToBack = {
        m_fraMuziek, m_fraInstellen3, m_cmdStarten, m_cmdKlaar, m_fraSmiley,
    };
    QList<QWidget *> order = frontToBack;
    order.append(m_shpNaam);
    for (QLabel *label : m_lblNaam)
        if (label)
            order.append(label);
    order.append(m_lblStarten);
    for (QLabel *face : m_imgSmileyB)
        if (face)
            order.append(face);
    order.append(m_img02);
    for (const char *name : {"imgInfo", "imgInstellen", "imgMuziek", "imgHelp", "imgMuziek2", "imgSluiten", "shp1"})
        order.append(findChild<QWidget *>(QLatin1String(name)));
    order.append(m_img01);
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        (*it)->raise();

    for (auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto *enter = new QShortcut(QKeySequence(key), this);
        connect(enter, &QShortcut::activated, this, &BoardWindow::enterPressed);
    }
    m_cmdStarten->setFocus(Qt::OtherFocusReason);

    m_layout.capture(this);

    connect(&m_model, &BoardModel::changed, this, &BoardWindow::render);
    connect(&m_model, &BoardModel::phaseChanged, this, &BoardWindow::enterPhase);
    connect(&m_model, &BoardModel::outcomeSounded, this, &BoardWindow::tellOutcome);
    // The caption scrolls every 600 ms: that tick touches nothing else.
    connect(&m_model, &BoardModel::captionChanged, this, [this] { setWindowTitle(m_model.caption()); });
    m_model.startUp();
    render();
    m_timers = new BoardTimers(m_model, this);
}

void BoardWindow::buildMusicPanel()
{
    m_fraMuziek = panel(this, "fraMuziek", QStringLiteral(" Kies de muziek :"), arial(12, true), navy,
                        twipsRect(240, 3840, 2295, 3495));
    const QFont font = designFont(QStringLiteral("MS Sans Serif"), 12);
    for (int i = 0; i < int(musicOptions.size()); ++i) {
        const MusicOption &music = musicOptions[std::size_t(i)];
        auto *button = option(m_fraMuziek, QStringLiteral("optMuziek%1").arg(i), QString::fromLatin1(music.caption),
                              font, Qt::black, twipsRect(120, music.top, music.width, 345));
        button->setProperty("Tag", QString::fromLatin1(music.tag));
        button->setAutoExclusive(true);
        connect(button, &QRadioButton::toggled, this, [this, button](bool checked) {
            if (checked)
                emit musicChosen(button->property("Tag").toString());
        });
    }
    auto *ok = new QPushButton(QStringLiteral("O.K."), m_fraMuziek);
    ok->setObjectName(QStringLiteral("cmdMuziekKeuze"));
    ok->setFont(font);
    ok->setGeometry(twipsRect(720, 3000, 855, 375));
    connect(ok, &QPushButton::clicked, this, [this] {
        releaseFocusFrom(m_fraMuziek);
        m_fraMuziek->hide();
        m_imgMuziek2->setEnabled(true);
        emit musicChoiceConfirmed();
    });
    m_fraMuziek->hide();
}

void BoardWindow::buildSoundPanel()
{
    // Grown upwards from its designed place to hold the speech switch and the tempo.
    m_fraInstellen3 = panel(this, "fraInstellen3", QStringLiteral("geluiden ?"), arial(14.25), darkBlue,
                            twipsRect(1560, 3480, 3735, 3855));
    m_chkGeluid = new QCheckBox(QStringLiteral("aan / uit"), m_fraInstellen3);
    m_chkGeluid->setObjectName(QStringLiteral("chkGeluid"));
    m_chkGeluid->setFont(arial(15.75, true));
    setTextColour(m_chkGeluid, QColor(255, 0, 0));
    m_chkGeluid->setGeometry(twipsRect(240, 480, 2535, 255 + 60));
    m_chkGeluid->setChecked(true);
    connect(m_chkGeluid, &QCheckBox::toggled, &m_model, &BoardModel::setSoundEffectsOn);
    m_chkGeluid->setAccessibleName(QStringLiteral("geluiden aan / uit"));

    m_chkSpreken = new QCheckBox(QStringLiteral("namen uitspreken"), m_fraInstellen3);
    m_chkSpreken->setObjectName(QStringLiteral("chkSpreken"));
    m_chkSpreken->setAccessibleName(QStringLiteral("namen uitspreken"));
    m_chkSpreken->setFont(arial(15.75, true));
    setTextColour(m_chkSpreken, QColor(255, 0, 0));
    m_chkSpreken->setGeometry(twipsRect(240, 900, 3375, 315));
    m_chkSpreken->setChecked(m_model.playSettings().speechOn);
    connect(m_chkSpreken, &QCheckBox::toggled, &m_model, &BoardModel::setSpeechOn);

    auto *tempoTitle = plainLabel(m_fraInstellen3, QStringLiteral("lblTempo"), QStringLiteral("tempo :"),
                                  arial(14.25), darkBlue);
    tempoTitle->setGeometry(twipsRect(240, 1380, 3255, 345));
    const std::array<Tempo, 3> tempos{Tempo::Gewoon, Tempo::Rustig, Tempo::ZonderKlok};
    const std::array<const char *, 3> tempoIcons{"tempo_gewoon", "tempo_rustig", "tempo_zonder_klok"};
    for (int i = 0; i < int(tempos.size()); ++i) {
        const Tempo tempo = tempos[std::size_t(i)];
        QRadioButton *button = option(m_fraInstellen3, QStringLiteral("optTempo%1").arg(i), tempoWord(tempo),
                                      arial(15.75, true), darkBlue, twipsRect(240, 1740 + 495 * i, 3375, 465));
        button->setIcon(QIcon(storedPicture(QLatin1String(tempoIcons[std::size_t(i)]))));
        button->setIconSize(QSize(px(435), px(435)));
        button->setAccessibleName(tempoWord(tempo));
        button->setAccessibleDescription(QStringLiteral("tempo"));
        button->setAutoExclusive(true);
        button->setChecked(m_model.playSettings().tempo == tempo);
        // toggled, not clicked: the accessibility bus checks a button without clicking it.
        connect(button, &QRadioButton::toggled, this, [this, tempo](bool checked) {
            if (checked)
                m_model.setTempo(tempo);
        });
        m_optTempo[std::size_t(i)] = button;
    }

    auto *close = new ColourButton(QStringLiteral("Sluiten"), QColor(0, 255, 0), m_fraInstellen3);
    close->setObjectName(QStringLiteral("cmdInstellen"));
    close->setFont(arial(15.75));
    close->setGeometry(twipsRect(1320, 3240, 1095, 495));
    connect(close, &QPushButton::clicked, this, [this] {
        releaseFocusFrom(m_fraInstellen3);
        m_fraInstellen3->hide();
        m_model.repeatStartUp();
    });
    m_fraInstellen3->hide();
}

void BoardWindow::buildQuestionPanel()
{
    m_fraSmiley = panel(this, "fraSmiley", QStringLiteral("Wie was dit ? Klik op de naam. "), arial(15.75, true),
                        navy, twipsRect(240, 1920, 5055, 4335));

    m_cmdControleer = new ColourButton(QStringLiteral("Juist ?"), QColor(255, 255, 0), m_fraSmiley);
    m_cmdControleer->setObjectName(QStringLiteral("cmdControleer"));
    m_cmdControleer->setFont(arial(18));
    m_cmdControleer->setGeometry(twipsRect(240, 3480, 1335, 735));
    connect(m_cmdControleer, &QPushButton::clicked, &m_model, &BoardModel::checkAnswer);

    const QCursor hand = handCursor();
    for (int i = 0; i < BoardModel::optionCount; ++i) {
        QRadioButton *button = option(m_fraSmiley, QStringLiteral("optNaam%1").arg(i), QStringLiteral("Sander"),
                                      arial(18, true), darkBlue, twipsRect(2640, 480 + 600 * i, 1815, 495));
        button->setCursor(hand);
        button->setStyleSheet(QStringLiteral("QRadioButton::indicator { width: 20px; height: 20px; }"));
        button->installEventFilter(this);
        // toggled, not clicked: the accessibility bus checks a button without clicking it.
        connect(button, &QRadioButton::toggled, this, [this, i](bool checked) {
            if (checked && !m_rendering)
                m_model.selectOption(i);
        });
        m_optNaam[std::size_t(i)] = button;
    }

    m_prgBar1 = new QProgressBar(m_fraSmiley);
    m_prgBar1->setObjectName(QStringLiteral("prgBar1"));
    m_prgBar1->setRange(0, BoardModel::countdownMaximum);
    m_prgBar1->setTextVisible(false);
    m_prgBar1->setGeometry(twipsRect(1560, 2880, 3255, 495));
    m_prgBar1->setAccessibleName(QStringLiteral("tijd"));
    // Shown only without a clock, while the faces are there: under the four faces; the six fill
    // their column, so there it stands at the foot of the picture beside them.
    m_cmdKlaar->setGeometry(m_model.config().faceCount == 6 ? twipsRect(5640, 7560, 2295, 555)
                                                            : twipsRect(1470, 6855, 2295, 555));
    // A track in the panel's colours from the first tick, so that it reads as a bar and not as a box.
    m_prgBar1->setStyleSheet(QStringLiteral(
        "QProgressBar#prgBar1 { background-color: white; border: 2px solid rgb(200, 190, 120); border-radius: 8px; }"
        "QProgressBar#prgBar1::chunk { background-color: rgb(64, 112, 224); border-radius: 6px; }"));

    m_imgControle = pictureLabel(m_fraSmiley, QStringLiteral("imgControle"), twipsRect(600, 2760, 735, 735));

    m_shpSmiley = new QWidget(m_fraSmiley);
    m_shpSmiley->setObjectName(QStringLiteral("shpSmiley"));
    m_shpSmiley->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_shpSmiley->setAttribute(Qt::WA_StyledBackground);
    m_shpSmiley->setGeometry(twipsRect(240, 480, 2235, 2250));

    auto *points = plainLabel(m_fraSmiley, QStringLiteral("lbl1"), QStringLiteral("je punten :"), arial(15.75, true), navy);
    points->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    points->setGeometry(twipsRect(1680, 3720, 1695, 375));

    m_lblScore = plainLabel(m_fraSmiley, QStringLiteral("lblScore"), QStringLiteral("0"), arial(27.75, true), QColor(192, 0, 0));
    m_lblScore->setGeometry(twipsRect(3480, 3480, 615 + 600, 615));

    m_imgSmiley = pictureLabel(m_fraSmiley, QStringLiteral("imgSmiley"), twipsRect(360, 600, 1995, 2010));

    // Front to back inside the panel.
    const QList<QWidget *> order = {m_cmdControleer, m_optNaam[0], m_optNaam[1], m_optNaam[2], m_optNaam[3],
                                    m_prgBar1, m_imgControle, m_shpSmiley, points, m_lblScore, m_imgSmiley};
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        (*it)->raise();
}

void BoardWindow::buildPlayArea()
{
    const int places = m_model.config().faceCount;
    for (int i = 0; i < places; ++i) {
        const PlaceLayout &layout = places == 6 ? sixFacePlaces[std::size_t(i)] : fourFacePlaces[std::size_t(i)];
        m_imgSmileyB[std::size_t(i)] = pictureLabel(
            this, QStringLiteral("imgSmileyB%1").arg(i),
            twipsRect(layout.face.x(), layout.face.y(), faceWidth, faceHeight));
        auto *name = new HaloLabel(QStringLiteral("Sander"), Qt::white, this);
        name->setObjectName(QStringLiteral("lblNaam%1").arg(i));
        name->setFont(arial(20.25, true));
        setTextColour(name, darkBlue);
        name->move(px(layout.name.x()), px(layout.name.y()));
        name->setProperty("designedTop", name->y());
        name->resize(px(nameWidth), px(nameHeight));
        ScaledLayout::growsWithText(name);
        m_lblNaam[std::size_t(i)] = name;
    }

    // A thin ring round the face whose name is being said.
    m_shpNaam = new QWidget(this);
    m_shpNaam->setObjectName(QStringLiteral("shpNaam"));
    m_shpNaam->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_shpNaam->setAttribute(Qt::WA_StyledBackground);
    m_shpNaam->setStyleSheet(QStringLiteral(
        "QWidget#shpNaam { border: 4px solid rgb(255, 140, 0); border-radius: 12px; background: transparent; }"));
    m_shpNaam->hide();

    // Yellow letters need a dark halo to stand out on a pale sky.
    m_lblStarten = new HaloLabel(QStringLiteral("Probeer zoveel mogelijk namen te onthouden."), QColor(0, 0, 96), this);
    m_lblStarten->setObjectName(QStringLiteral("lblStarten"));
    m_lblStarten->setFont(arial(20.25, true));
    setTextColour(m_lblStarten, QColor(255, 255, 0));
    m_lblStarten->move(px(240), px(120));
    m_lblStarten->adjustSize();
    ScaledLayout::growsWithText(m_lblStarten);

    m_img02 = pictureLabel(this, QStringLiteral("img02"), twipsRect(5400, 120, 6465, 8145));
    m_img02->setFrameShape(QFrame::Box);
    m_img02->setLineWidth(1);

    m_img01 = new ImageButton(this);
    m_img01->setObjectName(QStringLiteral("img01"));
    m_img01->setAccessibleName(QStringLiteral("achtergrond"));
    m_img01->setFocusPolicy(Qt::NoFocus);
    m_img01->setCursor(Qt::ArrowCursor);
    m_img01->setGeometry(twipsRect(0, 0, 12015, 8385));
    connect(m_img01, &QAbstractButton::clicked, this, &BoardWindow::backgroundClicked);

    addPlayAreaLines(this);
}

void BoardWindow::buildMenuStrip()
{
    auto *strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("shp1"));
    strip->setGeometry(twipsRect(240, 7440, 4455, 855));
    strip->setStyleSheet(QStringLiteral("QWidget#shp1 { background-color: rgb(255, 255, 192); border-radius: 8px; }"));
    strip->setAttribute(Qt::WA_StyledBackground);
    // The strip is a shape painted on the board: a click on it, between the icons, is one on the board.
    strip->setAttribute(Qt::WA_TransparentForMouseEvents);

    struct Icon
    {
        const char *name;
        const char *picture;
        int left;
        const char *tip;
        void (BoardWindow::*signal)();
    };
    const Icon icons[] = {
        {"imgInfo", "icon_info", 360, "Over TOVERLAB", &BoardWindow::infoRequested},
        {"imgInstellen", "icon_instellen", 3240, "INSTELLINGEN", nullptr},
        {"imgMuziek", "icon_muziek", 1080, "MUZIEK : aan / uit", &BoardWindow::musicOnOffRequested},
        {"imgHelp", "icon_help", 2520, "HELP : Uitleg", &BoardWindow::helpRequested},
        {"imgMuziek2", "icon_muziek2", 1800, "ACHTERGRONDMUZIEK : maak je keuze", nullptr},
        {"imgSluiten", "icon_sluiten", 3960, "AFSLUITEN", &BoardWindow::closeRequested},
    };
    std::map<int, QWidget *> leftToRight;
    for (const Icon &icon : icons) {
        auto *button = new ImageButton(this);
        button->setObjectName(QLatin1String(icon.name));
        button->setPicture(storedPicture(QLatin1String(icon.picture)));
        button->setToolTipAndName(QString::fromLatin1(icon.tip));
        button->setGeometry(twipsRect(icon.left, 7560, 630, 630));
        if (icon.signal)
            connect(button, &QAbstractButton::clicked, this, icon.signal);
        if (QLatin1String(icon.name) == QLatin1String("imgMuziek2")) {
            m_imgMuziek2 = button;
            connect(button, &QAbstractButton::clicked, this, [this] {
                // Chosen with the keyboard: the keyboard goes on in the panel.
                const bool keyboard = m_imgMuziek2->hasFocus();
                m_imgMuziek2->setEnabled(false);
                m_fraMuziek->show();
                m_fraMuziek->raise();
                if (keyboard)
                    m_fraMuziek->findChild<QRadioButton *>(QStringLiteral("optMuziek0"))->setFocus(Qt::TabFocusReason);
            });
        } else if (QLatin1String(icon.name) == QLatin1String("imgInstellen")) {
            connect(button, &QAbstractButton::clicked, this, [this] {
                m_fraInstellen3->show();
                m_fraInstellen3->raise();
            });
        }
        leftToRight[icon.left] = button;
    }
    // Tab walks the strip from left to right, as it is seen.
    QWidget *previous = nullptr;
    for (const auto &[left, button] : leftToRight) {
        if (previous)
            setTabOrder(previous, button);
        previous = button;
    }
}

void BoardWindow::loadQuestionPicture()
{
    m_questionPictureSized = true;
    m_img02->setPixmap(loadPicture(m_paths.picture(m_model.config().questionPicture), m_img02->size(),
                                   devicePixelRatioF()));
}

void BoardWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void BoardWindow::relayout()
{
    const qreal before = m_layout.scale().factor;
    if (!m_layout.apply(Scale::fitting(size())))
        return;
    // The layout set every name and answer back to its designed type and place: fit them again.
    for (QWidget *name : m_lblNaam)
        if (name)
            name->setProperty("fullName", QVariant());
    for (QWidget *button : m_optNaam)
        if (button)
            button->setProperty("fullName", QVariant());
    if (m_layout.scale().factor != before) {
        // Every picture is decoded again at the size it is now shown at.
        m_pictures.clear();
        m_backgroundName.clear();
        m_img01->setPicture(QPixmap());
        m_img02->clear();
        m_questionPictureSized = false;
        for (QLabel *face : m_imgSmileyB)
            if (face)
                face->clear();
        render();
    } else {
        fitNames();
    }
}

QPixmap BoardWindow::facePicture(int faceNumber, const QLabel *place)
{
    const FaceSource &faces = m_model.faces();
    const QString path = faces.picturePath(faceNumber);
    // A drawn face is stretched to the larger of the two places it is shown in; a photo is cut to
    // the shape of each place.
    const QSize shown = faces.arePhotos() ? place->size() : m_imgSmiley->size().expandedTo(m_imgSmileyB[0]->size());
    const QString key = QStringLiteral("%1@%2x%3").arg(path).arg(shown.width()).arg(shown.height());
    const auto cached = m_pictures.constFind(key);
    if (cached != m_pictures.constEnd())
        return *cached;
    const qreal ratio = devicePixelRatioF();
    QPixmap loaded;
    if (faces.arePhotos()) {
        // A photo is decoded from its file straight at the size of its place, never whole.
        loaded = QPixmap::fromImage(PhotoPicture::load(path, (QSizeF(shown) * ratio).toSize()));
        loaded.setDevicePixelRatio(ratio);
        if (loaded.isNull())
            std::fprintf(stderr, "smoeltjes: foto niet geladen: %s\n", qPrintable(path));
    } else {
        // The GIF decoder cannot decode scaled: the whole face is decoded once while it is in the
        // turn, and scaled again at each new size.
        auto source = m_faceSources.find(faceNumber);
        if (source == m_faceSources.end()) {
            // A face new to the board: the faces of the turn before are no longer needed.
            releaseFaceSourcesNotInTurn();
            source = m_faceSources.insert(faceNumber, decodePicture(path));
        }
        loaded = scaledPicture(*source, shown, ratio);
    }
    if (m_pictures.size() >= picturesKept)
        m_pictures.clear();
    m_pictures.insert(key, loaded);
    return loaded;
}

void BoardWindow::releaseFaceSourcesNotInTurn()
{
    for (auto it = m_faceSources.begin(); it != m_faceSources.end();) {
        bool inTurn = it.key() == m_model.askedFace();
        for (int i = 0; i < m_model.config().faceCount && !inTurn; ++i)
            inTurn = m_model.place(i).faceNumber == it.key();
        it = inTurn ? std::next(it) : m_faceSources.erase(it);
    }
}

void BoardWindow::render()
{
    m_rendering = true;
    setWindowTitle(m_model.caption());

    if (m_model.backgroundVisible() && m_model.backgroundPicture() != m_backgroundName) {
        // Only the backdrop in use is kept: another one comes up only when the board starts over.
        // A hidden one is not decoded (again) until it shows.
        m_backgroundName = m_model.backgroundPicture();
        m_img01->setPicture(loadPicture(m_paths.picture(m_backgroundName), m_img01->size(), devicePixelRatioF()));
    }
    m_img01->setVisible(m_model.backgroundVisible());
    if (m_model.questionPictureVisible() && !m_questionPictureSized)
        loadQuestionPicture();
    m_img02->setVisible(m_model.questionPictureVisible());
    if (!m_model.startButtonAvailable())
        releaseFocusFrom(m_cmdStarten);
    if (!m_model.questionPanelVisible())
        releaseFocusFrom(m_fraSmiley);
    if (!m_model.checkEnabled())
        releaseFocusFrom(m_cmdControleer);
    if (!m_model.readyButtonVisible())
        releaseFocusFrom(m_cmdKlaar);
    m_cmdStarten->setEnabled(m_model.startButtonAvailable());
    m_cmdStarten->setVisible(m_model.startButtonAvailable());
    m_lblStarten->setVisible(m_model.hintVisible());

    for (int i = 0; i < m_model.config().faceCount; ++i) {
        const BoardModel::Place place = m_model.place(i);
        QLabel *face = m_imgSmileyB[std::size_t(i)];
        // Only what shows is decoded: after a resize the others wait until they show again.
        if (place.faceNumber >= 0 && place.faceVisible)
            face->setPixmap(facePicture(place.faceNumber, face));
        face->setVisible(place.faceVisible);
        m_lblNaam[std::size_t(i)]->setVisible(place.nameVisible);
    }
    fitNames();

    const int spoken = m_model.spokenPlace();
    if (spoken >= 0 && spoken < m_model.config().faceCount) {
        const int margin = px(60);
        m_shpNaam->setGeometry(m_imgSmileyB[std::size_t(spoken)]->geometry().adjusted(-margin, -margin, margin, margin));
    }
    m_shpNaam->setVisible(spoken >= 0 && m_model.place(spoken).faceVisible);
    m_cmdKlaar->setVisible(m_model.readyButtonVisible());

    const bool questionOpens = m_model.questionPanelVisible() && !m_fraSmiley->isVisible();
    m_fraSmiley->setVisible(m_model.questionPanelVisible());
    if (m_model.askedFace() >= 0 && m_model.questionPanelVisible())
        m_imgSmiley->setPixmap(facePicture(m_model.askedFace(), m_imgSmiley));
    for (int i = 0; i < BoardModel::optionCount; ++i) {
        QRadioButton *button = m_optNaam[std::size_t(i)];
        if (i == m_model.selectedOption() && !button->isChecked())
            button->setChecked(true);
    }
    m_cmdControleer->setEnabled(m_model.checkEnabled());
    m_prgBar1->setValue(m_model.barValue());
    m_prgBar1->setVisible(m_model.barVisible());
    m_lblScore->setText(QString::number(m_model.punten()));

    m_imgControle->setPixmap(m_model.mark() == BoardModel::Mark::Wrong ? m_fout : m_goed);
    m_imgControle->setVisible(m_model.markVisible());
    QColor frame(255, 255, 255);
    if (m_model.frameColour() == BoardModel::FrameColour::Green)
        frame = QColor(0, 128, 0);
    else if (m_model.frameColour() == BoardModel::FrameColour::Red)
        frame = QColor(255, 0, 0);
    const QString frameStyle =
        QStringLiteral("QWidget#shpSmiley { border: 3px solid %1; background: transparent; }").arg(frame.name());
    if (frameStyle != m_frameStyle) {
        m_frameStyle = frameStyle;
        m_layout.setStyleSheet(m_shpSmiley, frameStyle);
    }
    m_shpSmiley->setVisible(m_model.frameVisible());

    // Keyboard and screen-reader users land on the answers, not on the menu strip.
    if (questionOpens && isActiveWindow())
        m_optNaam[std::size_t(m_model.selectedOption())]->setFocus(Qt::OtherFocusReason);

    m_rendering = false;
}

void BoardWindow::fitNames()
{
    const Scale &scale = m_layout.scale();
    for (int i = 0; i < m_model.config().faceCount; ++i) {
        const QString &full = m_model.place(i).name;
        QLabel *name = m_lblNaam[std::size_t(i)];
        if (name->property("fullName").toString() == full)
            continue;
        const QFont designed = arial(20.25, true);
        showName(name, designed, full, nameRoom, scale);
        name->adjustSize();
        // A name in smaller type stays on the line of the others.
        const int lift =
            (QFontMetrics(scale.font(designed)).height() - QFontMetrics(name->font()).height()) / 2;
        name->move(name->x(), scale.y(name->property("designedTop").toInt()) + lift);
    }
    for (int i = 0; i < BoardModel::optionCount; ++i) {
        QRadioButton *button = m_optNaam[std::size_t(i)];
        const QString full = m_model.optionCaption(i);
        if (button->property("fullName").toString() == full)
            continue;
        showName(button, arial(18, true), full, optionRoom, scale);
        button->resize(std::max(button->sizeHint().width(), scale.length(px(1815))), button->height());
    }
}

void BoardWindow::enterPhase(BoardModel::Phase phase)
{
    render();
    // The sound that follows a judged answer blocks the event loop: paint the mark and the frame first.
    if (phase == BoardModel::Phase::Judged)
        repaint();
}

void BoardWindow::tellOutcome()
{
    const AnswerMessage message = m_model.message();
    // Over the question it answers.
    m_dialogs.inform(m_fraSmiley->isVisible() ? m_fraSmiley : static_cast<QWidget *>(this), message.title, message.text);
    m_model.newTurn();
}

void BoardWindow::closeBoard()
{
    m_closing = true;
    m_timers->stopAll();
    m_model.stopSpeaking();
    close();
}

void BoardWindow::closeEvent(QCloseEvent *event)
{
    // Like its title bar, the window manager's close is no way out: the menu is.
    if (!m_closing) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool BoardWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The pointer resting on an answer, or the keyboard reaching it, has its name said. The focus
    // the board gives the answers itself as the question opens is not the player's doing.
    const bool pointed = event->type() == QEvent::Enter || (event->type() == QEvent::FocusIn && !m_rendering);
    if (pointed) {
        const auto it = std::find(m_optNaam.begin(), m_optNaam.end(), watched);
        if (it != m_optNaam.end())
            m_model.optionPointedAt(int(it - m_optNaam.begin()));
    }
    return QWidget::eventFilter(watched, event);
}

void BoardWindow::releaseFocusFrom(QWidget *control)
{
    // Qt hands the focus of a control that hides or is disabled to the next one in the chain,
    // often a menu icon that Enter would then press: the board itself takes it instead.
    QWidget *focused = focusWidget();
    if (focused && (focused == control || control->isAncestorOf(focused)))
        setFocus(Qt::OtherFocusReason);
}

void BoardWindow::enterPressed()
{
    // A button the player moved to: menu icons take the focus from Tab only, never from a click.
    QWidget *focused = focusWidget();
    auto *button = qobject_cast<QAbstractButton *>(focused);
    if (button && (qobject_cast<QPushButton *>(button) || qobject_cast<ImageButton *>(button))) {
        if (button->isEnabled() && button->isVisible())
            button->click();
        return;
    }
    // "Starten" is the board's default button; on an answer Enter means "Juist ?".
    const bool onAnswer = button && std::find(m_optNaam.begin(), m_optNaam.end(), button) != m_optNaam.end();
    if (m_cmdStarten->isEnabled() && m_cmdStarten->isVisible())
        m_cmdStarten->click();
    else if (m_cmdKlaar->isVisible())
        m_cmdKlaar->click();
    else if (onAnswer && m_cmdControleer->isEnabled())
        m_cmdControleer->click();
}

void BoardWindow::mousePressEvent(QMouseEvent *event)
{
    m_model.stopSpeaking();
    // Presses on faces, names and pictures that take no clicks themselves come here too: only a
    // click that starts and ends on the bare board counts.
    m_backgroundPressed = event->button() == Qt::LeftButton && !childAt(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

void BoardWindow::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const bool pressed = std::exchange(m_backgroundPressed, false);
    if (pressed && event->button() == Qt::LeftButton && rect().contains(at) && !childAt(at))
        emit backgroundClicked();
    QWidget::mouseReleaseEvent(event);
}
