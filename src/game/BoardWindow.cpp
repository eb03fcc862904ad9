#include "game/BoardWindow.h"

#include "game/BoardDesign.h"
#include "game/BoardTimers.h"
#include "game/FittedName.h"
#include "game/MenuStrip.h"
#include "game/MusicPanel.h"
#include "game/QuestionPanel.h"
#include "game/SettingsPanel.h"
#include "game/StarBurst.h"
#include "game/VerdictMotion.h"
#include "game/VerdictPanel.h"
#include "ui/ColourButton.h"
#include "ui/Dialogs.h"
#include "ui/HeldKeyGuard.h"
#include "ui/ImageButton.h"
#include "ui/Picture.h"
#include "ui/Twips.h"
#include "ui/WindowLook.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QShortcut>

#include <algorithm>
#include <utility>

using BoardDesign::MenuIcon;

BoardWindow::BoardWindow(BoardModel &model, Dialogs &dialogs, const AppPaths &paths, PhotoDecoder &photos,
                         QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_model(model)
    , m_dialogs(dialogs)
    , m_paths(paths)
    , m_facePictures(photos)
{
    setObjectName(model.config().windowName);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(px(18990), px(13365));
    giveWindowBackground(this, true);

    // Made in the order the keyboard's focus chain runs through them.
    m_music = new MusicPanel(this);
    m_settings = new SettingsPanel(m_model.playSettings(), this);
    m_settings->showLocked(m_model.lockedSettings());

    m_cmdStarten = new ColourButton(QStringLiteral("Starten"), QColor(255, 255, 0), this);
    m_cmdStarten->setObjectName(QStringLiteral("cmdStarten"));
    m_cmdStarten->setFont(arial(18));
    m_cmdStarten->setGeometry(twipsRect(1800, 600, 1575, 735));
    connect(m_cmdStarten, &QPushButton::clicked, &m_model, &BoardModel::start);

    m_cmdKlaar = new ColourButton(QStringLiteral("Klaar!"), QColor(255, 255, 0), this);
    m_cmdKlaar->setObjectName(QStringLiteral("cmdKlaar"));
    m_cmdKlaar->setFont(arial(18, true));
    // Shown only without a clock, while the faces are there: at the foot of the picture beside them.
    const QRect ready = (m_model.config().faceCount == 6 ? BoardDesign::sixFaces : BoardDesign::fourFaces).readyButton;
    m_cmdKlaar->setGeometry(twipsRect(ready.x(), ready.y(), ready.width(), ready.height()));
    connect(m_cmdKlaar, &QPushButton::clicked, &m_model, &BoardModel::ready);

    m_question = new QuestionPanel(this);
    m_area = PlayArea::build(this, m_model.config().faceCount);
    connect(m_area.backdrop, &QAbstractButton::clicked, this, &BoardWindow::backgroundClicked);
    m_menu = new MenuStrip(this);
    for (QLabel *face : m_area.faces)
        if (face)
            face->installEventFilter(this);
    connectPanels();

    // Only a fresh press: a held Enter or Space would start, answer and check turns blind.
    HeldKeyGuard::watchApplication();
    for (auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto *enter = new QShortcut(QKeySequence(key), this);
        enter->setAutoRepeat(false);
        connect(enter, &QShortcut::activated, this, &BoardWindow::enterPressed);
    }
    m_cmdStarten->setFocus(Qt::OtherFocusReason);
    m_layout.capture(this);
    // Laid out beside the question panel wherever that stands, not by the design's places.
    m_verdict = new VerdictPanel(this);
    m_stars = new StarBurst(this);
    m_motion = new VerdictMotion(this);
    connect(m_verdict->okButton(), &QAbstractButton::clicked, &m_model, &BoardModel::nextTurn);
    stackControls();

    connect(&m_model, &BoardModel::changed, this, &BoardWindow::render);
    connect(&m_model, &BoardModel::phaseChanged, this, &BoardWindow::enterPhase);
    connect(&m_model, &BoardModel::outcomeSounded, this, &BoardWindow::showVerdict);
    // The caption scrolls every 600 ms: that tick touches nothing else.
    connect(&m_model, &BoardModel::captionChanged, this, [this] { setWindowTitle(m_model.caption()); });
    m_model.startUp();
    render();
    m_timers = new BoardTimers(m_model, this);
    coverWith(m_settings);
    coverWith(m_music);
}

BoardWindow::~BoardWindow()
{
    // The covers are let go before the children, the model among them, are deleted.
    for (QObject *cover : std::as_const(m_watchedCovers)) {
        cover->removeEventFilter(this);
        disconnect(cover, nullptr, this, nullptr);
    }
}

void BoardWindow::connectPanels()
{
    connect(m_music, &MusicPanel::musicChosen, this, &BoardWindow::musicChosen);
    connect(m_music, &MusicPanel::confirmed, this, [this] {
        releaseFocusFrom(m_music);
        m_music->hide();
        m_menu->icon(MenuIcon::MusicChoice)->setEnabled(true);
        // Back on a question, the keyboard goes back to the answers: on the bare board Enter would do nothing.
        if (m_model.questionPanelVisible() && m_model.checkEnabled() && focusWidget() == this)
            m_question->focusAnswer(m_model.selectedOption());
        emit musicChoiceConfirmed();
    });
    connect(m_settings, &SettingsPanel::soundEffectsSwitched, &m_model, &BoardModel::setSoundEffectsOn);
    connect(m_settings, &SettingsPanel::speechSwitched, &m_model, &BoardModel::setSpeechOn);
    connect(m_settings, &SettingsPanel::tempoChosen, &m_model, &BoardModel::setTempo);
    connect(m_settings, &SettingsPanel::closeRequested, this, [this] {
        releaseFocusFrom(m_settings);
        // Started over while the panel still covers it, the old turn is never heard going on.
        m_model.repeatStartUp();
        m_settings->hide();
    });
    connect(m_question, &QuestionPanel::optionChosen, &m_model, &BoardModel::selectOption);
    connect(m_question, &QuestionPanel::optionPointedAt, &m_model, &BoardModel::optionPointedAt);
    connect(m_question, &QuestionPanel::checkRequested, &m_model, &BoardModel::checkAnswer);
    connect(m_menu, &MenuStrip::infoRequested, this, &BoardWindow::infoRequested);
    connect(m_menu, &MenuStrip::settingsRequested, this, [this](bool withKeyboard) {
        m_settings->open();
        // Opened from the keyboard, the keyboard goes into the panel, on its first switch.
        if (withKeyboard)
            m_settings->findChild<QWidget *>(QStringLiteral("chkGeluid"))->setFocus(Qt::TabFocusReason);
    });
    connect(m_menu, &MenuStrip::musicOnOffRequested, this, &BoardWindow::musicOnOffRequested);
    connect(m_menu, &MenuStrip::helpRequested, this, &BoardWindow::helpRequested);
    connect(m_menu, &MenuStrip::musicChoiceRequested, this, [this](bool withKeyboard) {
        m_menu->icon(MenuIcon::MusicChoice)->setEnabled(false);
        m_music->open(withKeyboard);
    });
    connect(m_menu, &MenuStrip::closeRequested, this, &BoardWindow::closeRequested);
}

void BoardWindow::stackControls()
{
    // What is listed first lies in front. The stars fly over the verdict's bubble, whose tail points
    // at their face; they let clicks through.
    QList<QWidget *> order = {m_music, m_settings, m_stars, m_verdict, m_cmdStarten, m_cmdKlaar, m_question, m_area.ring};
    for (QLabel *label : m_area.names)
        if (label)
            order.append(label);
    order.append(m_area.hint);
    for (QLabel *face : m_area.faces)
        if (face)
            order.append(face);
    order << m_area.facesGround << m_area.questionPicture << m_menu << m_area.strip << m_area.backdrop;
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        (*it)->raise();
}

void BoardWindow::loadQuestionPicture()
{
    m_questionPictureSized = true;
    QLabel *picture = m_area.questionPicture;
    picture->setPixmap(loadPicture(m_paths.picture(m_model.config().questionPicture), picture->size(), devicePixelRatioF()));
}

void BoardWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void BoardWindow::relayout()
{
    const qreal before = m_layout.scale().factor;
    // The face moves back to its place before the layout takes it to its new one.
    m_motion->stop();
    if (!m_layout.apply(Scale::fitting(size())))
        return;
    placeVerdict();
    // The layout set every name and answer back to its designed type and place: fit them again.
    fitNames(true);
    if (m_layout.scale().factor != before) {
        // Every picture is decoded again at the size it is now shown at.
        m_facePictures.forgetSizes();
        m_backgroundName.clear();
        m_area.backdrop->setPicture(QPixmap());
        m_area.questionPicture->clear();
        m_questionPictureSized = false;
        for (QLabel *face : m_area.faces)
            if (face)
                face->clear();
        render();
    }
}

QSize BoardWindow::shownSize(QSize placeSize) const
{
    // A drawn face is stretched to the largest place it is shown in (the faces' places may differ by
    // a pixel); a photo is cut to the shape of each place.
    if (m_model.faces().arePhotos())
        return placeSize;
    QSize largest = m_question->askedFaceSize();
    for (const QLabel *face : m_area.faces)
        if (face)
            largest = largest.expandedTo(face->size());
    return largest;
}

QPixmap BoardWindow::facePicture(int faceNumber, QSize placeSize)
{
    std::vector<int> turnFaces{m_model.askedFace()};
    for (int i = 0; i < m_model.config().faceCount; ++i)
        turnFaces.push_back(m_model.place(i).faceNumber);
    return m_facePictures.face(m_model.faces(), faceNumber, shownSize(placeSize), devicePixelRatioF(), turnFaces);
}

void BoardWindow::prepareTurnPictures()
{
    std::vector<FacePictures::Wanted> wanted;
    for (int i = 0; i < m_model.config().faceCount; ++i) {
        const BoardModel::Place place = m_model.place(i);
        wanted.push_back({place.faceNumber, shownSize(m_area.faces[std::size_t(i)]->size()), place.name});
    }
    // The question's face bears no name when it stands as a placeholder: that would be the answer.
    wanted.push_back({m_model.askedFace(), shownSize(m_question->askedFaceSize()), QString()});
    m_model.waitForPictures();
    m_facePictures.prepareTurn(m_model.faces(), wanted, devicePixelRatioF(), [this] { m_model.picturesReady(); });
}

void BoardWindow::enterPhase(BoardModel::Phase phase)
{
    render();
    if (phase == BoardModel::Phase::Memorising) {
        // The model hears when the new faces have reached the screen.
        m_facesAwaited = true;
        if (m_model.faces().arePhotos())
            prepareTurnPictures();
        for (QLabel *face : m_area.faces)
            if (face)
                face->update();
    }
    // The sound that follows a judged answer blocks the event loop: paint the mark and the frame first.
    if (phase == BoardModel::Phase::Judged)
        repaint();
}

void BoardWindow::showVerdict()
{
    placeVerdict();
    const bool right = m_model.mark() == BoardModel::Mark::Right;
    m_verdict->showVerdict(m_model.message(), m_model.solution(), right);
    m_motion->start(right, m_question->askedFace(), m_stars, m_layout.scale().length(right ? 18 : 12));
}

void BoardWindow::placeVerdict()
{
    const Scale &scale = m_layout.scale();
    const QRect area = scale.rect(QRect(QPoint(), Scale::designArea));
    const QRect frame = m_question->askedFaceFrame().translated(m_question->pos());
    const QRect points = m_question->pointsArea().translated(m_question->pos());
    const int gap = scale.length(6);
    const int margin = scale.length(8);
    // Beside the face, over the answers that are done with, down to the points; as far from the
    // play area's right edge as from its top, which is the screen's edge on a 5:4 screen.
    const QRect bubble(QPoint(frame.right() + gap, area.top() + margin),
                       QPoint(area.right() - margin, std::max(frame.bottom(), points.top() - gap)));
    m_verdict->place(bubble, frame.center().y(), scale);
    const int starRoom = scale.length(56);
    m_stars->setGeometry(frame.adjusted(-starRoom, -starRoom, starRoom, starRoom));
    m_stars->setStarSize(scale.length(30));
}

void BoardWindow::render()
{
    setWindowTitle(m_model.caption());
    if (m_model.backgroundVisible() && m_model.backgroundPicture() != m_backgroundName) {
        // Only the backdrop in use is kept: another one comes up only when the board starts over.
        m_backgroundName = m_model.backgroundPicture();
        m_area.backdrop->setPicture(loadPicture(m_paths.picture(m_backgroundName), m_area.backdrop->size(), devicePixelRatioF()));
    } else if (!m_model.backgroundVisible() && !m_backgroundName.isEmpty()) {
        // Once the game runs the backdrop stays hidden until the board starts over, which is rare:
        // its megabytes are given back, and it is decoded again when it shows.
        m_backgroundName.clear();
        m_area.backdrop->setPicture(QPixmap());
    }
    m_area.backdrop->setVisible(m_model.backgroundVisible());
    if (m_model.questionPictureVisible() && !m_questionPictureSized)
        loadQuestionPicture();
    // The verdict's bubble takes the picture's place: a part of it peeking out under the bubble looks broken.
    m_area.questionPicture->setVisible(m_model.questionPictureVisible() && m_model.phase() != BoardModel::Phase::Judged);
    if (!m_model.startButtonAvailable())
        releaseFocusFrom(m_cmdStarten);
    // Judged, the answers hide under the verdict, which then takes the keyboard.
    if (!m_model.questionPanelVisible() || !m_model.checkVisible())
        releaseFocusFrom(m_question);
    if (!m_model.checkEnabled())
        releaseFocusFrom(m_question->checkButton());
    if (!m_model.readyButtonVisible())
        releaseFocusFrom(m_cmdKlaar);
    if (m_model.phase() != BoardModel::Phase::Judged && !m_verdict->isHidden()) {
        m_motion->stop();
        releaseFocusFrom(m_verdict);
        m_verdict->hide();
    }
    m_cmdStarten->setEnabled(m_model.startButtonAvailable());
    m_cmdStarten->setVisible(m_model.startButtonAvailable());
    m_area.hint->setVisible(m_model.hintVisible());

    for (int i = 0; i < m_model.config().faceCount; ++i) {
        const BoardModel::Place place = m_model.place(i);
        QLabel *face = m_area.faces[std::size_t(i)];
        // Only what shows is decoded: after a resize the others wait until they show again.
        if (place.faceNumber >= 0 && place.faceVisible)
            face->setPixmap(facePicture(place.faceNumber, face->size()));
        face->setVisible(place.faceVisible);
        m_area.names[std::size_t(i)]->setVisible(place.nameVisible);
    }
    fitNames();

    const int spoken = m_model.spokenPlace();
    if (spoken >= 0 && spoken < m_model.config().faceCount) {
        // Round the face and its name, clear of both; as large round a name in smaller type.
        const Scale &scale = m_layout.scale();
        const int margin = scale.length(px(BoardDesign::ringMargin));
        const QRect face = m_area.faces[std::size_t(spoken)]->geometry();
        QRect named = face | m_area.names[std::size_t(spoken)]->geometry();
        named.setBottom(std::max(named.bottom(), face.bottom() + scale.length(px(BoardDesign::faceGap + BoardDesign::nameHeight))));
        m_area.ring->setGeometry(named.adjusted(-margin, -margin, margin, margin));
    }
    m_area.ring->setVisible(spoken >= 0 && m_model.place(spoken).faceVisible);
    // The backdrop comes back when the board starts over in a game: nothing of it shows between the faces.
    m_area.facesGround->setVisible(m_model.backgroundVisible() && m_model.phase() == BoardModel::Phase::Memorising);
    m_cmdKlaar->setVisible(m_model.readyButtonVisible());
    m_cmdKlaar->setEnabled(!m_model.covered());

    const bool questionOpens = m_question->draw(m_model, m_layout);
    if (m_model.askedFace() >= 0 && m_model.questionPanelVisible())
        m_question->setAskedFace(facePicture(m_model.askedFace(), m_question->askedFaceSize()));
    // Keyboard and screen-reader users land on the answers, not on the menu strip.
    if (questionOpens && isActiveWindow())
        m_question->focusAnswer(m_model.selectedOption());
}

void BoardWindow::fitNames(bool anew)
{
    const Scale &scale = m_layout.scale();
    for (int i = 0; i < m_model.config().faceCount; ++i) {
        const QString full = m_model.place(i).name;
        QLabel *name = m_area.names[std::size_t(i)];
        if (anew || name->property("fullName").toString() != full) {
            showFaceName(name, full, scale);
            // Centred under its face.
            name->move(m_area.faces[std::size_t(i)]->geometry().center().x() + 1 - name->width() / 2, name->y());
        }
    }
    m_question->fitOptions(m_model, scale, anew);
}

void BoardWindow::coverWith(QWidget *cover)
{
    if (!cover || m_watchedCovers.contains(cover))
        return;
    m_watchedCovers.insert(cover);
    cover->installEventFilter(this);
    connect(cover, &QObject::destroyed, this, [this, cover] {
        m_watchedCovers.remove(cover);
        setCoveredBy(cover, false);
    });
    setCoveredBy(cover, !cover->isHidden());
}

void BoardWindow::setCoveredBy(const QObject *cover, bool covered)
{
    if (covered)
        m_covers.insert(cover);
    else
        m_covers.remove(cover);
    m_model.setCovered(!m_covers.isEmpty());
}

bool BoardWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Shown or hidden by the program itself, not as the board or the screen around it changes.
    if ((type == QEvent::ShowToParent || type == QEvent::HideToParent) && m_watchedCovers.contains(watched))
        setCoveredBy(watched, !static_cast<QWidget *>(watched)->isHidden());
    const bool isFace = std::find(m_area.faces.begin(), m_area.faces.end(), watched) != m_area.faces.end();
    if (type == QEvent::Paint && isFace && m_facesAwaited && m_model.awaitingFaces() && !m_model.awaitingPictures()) {
        m_facesAwaited = false;
        // Told once this paint has gone through to the screen.
        QMetaObject::invokeMethod(&m_model, &BoardModel::facesShown, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void BoardWindow::showMusicOn(bool on)
{
    m_menu->setMusicOn(on);
}

void BoardWindow::closeBoard()
{
    // Nothing of the turn goes on, or is said, as the board goes.
    setCoveredBy(this, true);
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
    QAbstractButton *check = m_question->checkButton();
    if (m_verdict->isVisible())
        m_verdict->okButton()->click();
    else if (m_cmdStarten->isEnabled() && m_cmdStarten->isVisible())
        m_cmdStarten->click();
    else if (m_cmdKlaar->isVisible())
        m_cmdKlaar->click();
    else if (button && m_question->isAnswer(button) && check->isEnabled())
        check->click();
}

void BoardWindow::keyPressEvent(QKeyEvent *event)
{
    // Space that no control took, on the verdict, means "OK" as Enter does.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && m_verdict->isVisible()) {
        m_verdict->okButton()->click();
        return;
    }
    // Escape closes the music choice as its "O.K." does, with the tune picked on the way. Not the
    // settings: closing them starts the board over, which a key meaning "go back" must not do.
    if (event->key() == Qt::Key_Escape && !event->isAutoRepeat() && m_music->isVisible()) {
        if (auto *ok = m_music->findChild<QAbstractButton *>(QStringLiteral("cmdMuziekKeuze"))) {
            ok->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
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
