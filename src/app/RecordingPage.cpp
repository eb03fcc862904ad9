#include "app/RecordingPage.h"

#include "game/PhotoDecoder.h"
#include "photos/PhotoRecording.h"
#include "sound/WaveFile.h"
#include "speech/Speech.h"
#include "ui/ColourButton.h"
#include "ui/Twips.h"
#include "ui/WindowLook.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>

#include <utility>

namespace {

// The page at design size, in the board's design pixels.
constexpr QSize designSize{720, 500};
// A tap on the button records next to nothing: a tenth of a second is no name yet.
constexpr int shortestMs = 100;
// How often a recording is looked at, to see whether it stopped by itself at its longest.
constexpr int watchMs = 100;
// A held key repeats on X11 as a release and a press at the same moment, not always marked as a
// repeat: the space bar counts as let go only when no press follows its release this soon.
constexpr int spaceRepeatMs = 80;

const QColor kDarkBlue(0, 0, 128);
const QColor kRed(192, 0, 0);

QPushButton *pageButton(QWidget *parent, const char *name, const QString &text, const QColor &face, const QRect &geometry,
                        qreal points)
{
    auto *button = new ColourButton(text, face, parent);
    button->setObjectName(QLatin1String(name));
    button->setFont(arial(points, true));
    button->setAutoDefault(false);
    button->setGeometry(geometry);
    return button;
}

QString markedName(const PhotoSet::Photo &photo)
{
    // The mark stands before the name, so the names stay in one column.
    return (photo.recording.isEmpty() ? QStringLiteral("    ") : QStringLiteral("\u2714 ")) + photo.name;
}

} // namespace

RecordingPage::RecordingPage(QString folder, Services services, QWidget *parent)
    : QWidget(parent)
    , m_folder(std::move(folder))
    , m_services(std::move(services))
{
    setObjectName(QStringLiteral("frmInspreken"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("   SMOELTJES  -  namen inspreken"));
    giveWindowBackground(this, true);

    auto *title = plainLabel(this, QStringLiteral("lblTitel"), QStringLiteral("Namen inspreken"), arial(18, true), kDarkBlue);
    title->setGeometry(20, 10, 680, 36);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstNamen"));
    m_list->setFont(arial(14.25, true));
    m_list->setAccessibleName(QStringLiteral("Namen"));
    m_list->setTextElideMode(Qt::ElideRight);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setStyleSheet(QStringLiteral("QListWidget#lstNamen { background-color: rgb(255, 255, 192); color: rgb(0, 0, 192);"
                                         " border: 2px solid rgb(200, 190, 120); border-radius: 6px; }"
                                         "QListWidget#lstNamen::item:selected { background-color: rgb(0, 0, 160); color: white; }"));
    m_list->setGeometry(20, 56, 220, 380);
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row != m_current)
            showPhoto(row);
    });

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("picFoto"));
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setStyleSheet(QStringLiteral("QLabel#picFoto { background-color: rgb(255, 255, 240); border: 2px solid rgb(200, 190, 120); }"));
    m_picture->setGeometry(260, 56, 200, 240);

    m_name = plainLabel(this, QStringLiteral("lblNaam"), QString(), arial(18, true), kRed);
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setGeometry(250, 300, 220, 40);

    m_record = pageButton(this, "cmdOpnemen", QStringLiteral("Houd ingedrukt\nen zeg de naam"), QColor(255, 170, 170),
                          QRect(480, 56, 220, 124), 14.25);
    connect(m_record, &QAbstractButton::pressed, this, &RecordingPage::startTake);
    connect(m_record, &QAbstractButton::released, this, &RecordingPage::endTake);

    m_hear = pageButton(this, "cmdLuisteren", QStringLiteral("Luisteren"), QColor(255, 255, 160), QRect(480, 192, 220, 48), 14.25);
    connect(m_hear, &QAbstractButton::clicked, this, &RecordingPage::hearBack);
    m_keep = pageButton(this, "cmdBewaren", QStringLiteral("Bewaren"), QColor(160, 255, 160), QRect(480, 248, 106, 48), 12);
    connect(m_keep, &QAbstractButton::clicked, this, &RecordingPage::keep);
    m_redo = pageButton(this, "cmdOpnieuw", QStringLiteral("Opnieuw"), QColor(255, 210, 150), QRect(594, 248, 106, 48), 12);
    connect(m_redo, &QAbstractButton::clicked, this, &RecordingPage::redo);

    m_line = plainLabel(this, QStringLiteral("lblUitleg"), instruction(), arial(12, true), kDarkBlue);
    m_line->setWordWrap(true);
    m_line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_line->setGeometry(260, 350, 440, 84);

    auto *back = pageButton(this, "cmdTerug", QStringLiteral("Terug"), QColor(0, 255, 255), QRect(580, 446, 120, 42), 15.75);
    connect(back, &QAbstractButton::clicked, this, &RecordingPage::leave);

    setTabOrder(m_list, m_record);
    setTabOrder(m_record, m_hear);
    setTabOrder(m_hear, m_keep);
    setTabOrder(m_keep, m_redo);
    setTabOrder(m_redo, back);

    m_watch.setInterval(watchMs);
    connect(&m_watch, &QTimer::timeout, this, &RecordingPage::checkRecording);
    m_spaceUp.setSingleShot(true);
    m_spaceUp.setInterval(spaceRepeatMs);
    connect(&m_spaceUp, &QTimer::timeout, this, &RecordingPage::spaceLetGo);
    // Ahead of the game's guard against held keys, which would drop the repeats of the space bar
    // held down here: they tell it is still held.
    qApp->installEventFilter(this);

    ScaledLayout::scaleFixedWindow(this, m_layout, designSize);

    m_photos = PhotoSet::scan(m_folder, m_services.check);
    // Said before anything is recorded in vain. Only a real attempt at keeping tells for sure.
    m_readOnly = QFileInfo(m_folder).isDir() && !QFileInfo(m_folder).isWritable();
    fillList();
    if (m_photos.count() > 0)
        showPhoto(0);
    else
        say(QStringLiteral("Er staan nog geen foto's in de map."), true);
    if (m_readOnly)
        say(readOnly(), true);
    showButtons();
}

RecordingPage::~RecordingPage()
{
    stopAll();
}

QString RecordingPage::instruction() { return QStringLiteral("Houd de knop (of de spatiebalk) ingedrukt en zeg de naam."); }
QString RecordingPage::noMicrophone() { return QStringLiteral("Geen microfoon gevonden: opnemen kan niet. De rest van het spel werkt gewoon."); }
QString RecordingPage::readOnly() { return QStringLiteral("Deze map is alleen-lezen: opnemen kan hier niet."); }

void RecordingPage::fillList()
{
    m_list->clear();
    for (const PhotoSet::Photo &photo : m_photos.photos()) {
        auto *item = new QListWidgetItem(markedName(photo), m_list);
        item->setData(Qt::AccessibleTextRole,
                      photo.recording.isEmpty() ? photo.name : photo.name + QStringLiteral(", ingesproken"));
    }
    if (m_current >= 0 && m_current < m_list->count())
        m_list->setCurrentRow(m_current);
}

void RecordingPage::showPhoto(int index)
{
    if (index < 0 || index >= m_photos.count())
        return;
    if (m_recording)
        endTake();
    m_take.reset();
    m_current = index;
    if (m_list->currentRow() != index)
        m_list->setCurrentRow(index);
    const PhotoSet::Photo &photo = m_photos.photos()[std::size_t(index)];
    // A long name is cut with an ellipsis; the list and the tooltip hold it whole.
    m_name->setText(m_name->fontMetrics().elidedText(photo.name, Qt::ElideRight, m_name->contentsRect().width()));
    m_name->setToolTip(photo.name);
    if (!m_noMicrophone && !m_readOnly)
        say(photo.recording.isEmpty() ? instruction()
                                      : QStringLiteral("Deze naam is al ingesproken. Luister, of neem hem opnieuw op."));
    showButtons();

    m_picture->clear();
    m_services.decoder.cancel();
    const QSize inside = m_picture->contentsRect().size() * m_picture->devicePixelRatio();
    m_decoding = true;
    m_services.decoder.decodeTurn({PhotoDecoder::Face{photo.path, photo.name, inside}},
                                  [this](const std::vector<QImage> &pictures) {
                                      m_decoding = false;
                                      if (pictures.empty() || pictures.front().isNull())
                                          return;
                                      QPixmap pixmap = QPixmap::fromImage(pictures.front());
                                      pixmap.setDevicePixelRatio(m_picture->devicePixelRatio());
                                      m_picture->setPixmap(pixmap);
                                  });
}

void RecordingPage::startTake()
{
    if (m_recording || m_current < 0 || m_noMicrophone || m_readOnly)
        return;
    m_services.speech.stop();
    m_take.reset();
    if (m_services.recorder.start() == VoiceRecorder::Start::NoMicrophone) {
        m_noMicrophone = true;
        say(noMicrophone(), true);
        showButtons();
        return;
    }
    m_recording = true;
    m_watch.start();
    say(QStringLiteral("Ik luister... Laat los als je klaar bent."));
    showButtons();
}

void RecordingPage::endTake()
{
    if (!m_recording)
        return;
    m_recording = false;
    m_watch.stop();
    m_services.recorder.stop();
    RecordedTake take = m_services.recorder.take();
    const bool heard = take.sampleRate > 0 && qint64(take.samples.size()) * 1000 >= qint64(take.sampleRate) * shortestMs;
    if (!heard) {
        say(QStringLiteral("Er is niets opgenomen. Houd de knop langer ingedrukt."), true);
        showButtons();
        return;
    }
    // Heard from a file of its own, outside the photo folder, until it is kept.
    m_takePath = m_takesDir.filePath(QStringLiteral("opname-%1.wav").arg(++m_takes));
    m_take = std::move(take);
    if (!m_takesDir.isValid() || WaveFile::save(m_takePath, *m_take) != WaveFile::Saved::Done)
        m_takePath.clear();
    say(QStringLiteral("Luister goed. Bewaren, of opnieuw?"));
    showButtons();
    hearBack();
}

void RecordingPage::checkRecording()
{
    // At its longest the recorder stops by itself: the take ends as if the button were let go.
    if (m_recording && !m_services.recorder.recording())
        endTake();
}

void RecordingPage::hearBack()
{
    if (m_current < 0 || m_recording)
        return;
    const PhotoSet::Photo &photo = m_photos.photos()[std::size_t(m_current)];
    const QString path = m_take ? m_takePath : photo.recording;
    if (path.isEmpty())
        return;
    // Emptied first: a file written again under the same name is read again, not taken from before.
    m_services.speech.useRecordings({});
    m_services.speech.useRecordings({{photo.spoken, path}});
    m_services.speech.say(photo.spoken);
    m_heard = true;
}

void RecordingPage::keep()
{
    if (!m_take || m_current < 0)
        return;
    const QString photoPath = m_photos.photos()[std::size_t(m_current)].path;
    switch (WaveFile::save(PhotoRecording::pathFor(photoPath), *m_take)) {
    case WaveFile::Saved::Done:
        m_take.reset();
        rescan();
        say(QStringLiteral("Bewaard. Kies de volgende naam."));
        // The arrow keys go on to the next name from here.
        m_list->setFocus(Qt::OtherFocusReason);
        break;
    case WaveFile::Saved::FolderReadOnly:
        m_readOnly = true;
        m_take.reset();
        say(readOnly(), true);
        break;
    case WaveFile::Saved::Failed:
        say(QStringLiteral("Bewaren is niet gelukt. Probeer het nog eens."), true);
        break;
    }
    showButtons();
}

void RecordingPage::redo()
{
    m_services.speech.stop();
    m_take.reset();
    say(instruction());
    showButtons();
    m_record->setFocus(Qt::OtherFocusReason);
}

void RecordingPage::rescan()
{
    const QString shown = m_current >= 0 ? m_photos.photos()[std::size_t(m_current)].path : QString();
    m_photos = PhotoSet::scan(m_folder, m_services.check);
    m_current = -1;
    for (int i = 0; i < m_photos.count(); ++i)
        if (m_photos.photos()[std::size_t(i)].path == shown)
            m_current = i;
    const QSignalBlocker quiet(m_list);
    fillList();
}

void RecordingPage::say(const QString &line, bool trouble)
{
    m_line->setText(line);
    setTextColour(m_line, trouble ? kRed : kDarkBlue);
}

void RecordingPage::showButtons()
{
    const bool photo = m_current >= 0;
    const bool recorded = photo && !m_photos.photos()[std::size_t(m_current)].recording.isEmpty();
    m_record->setEnabled(photo && !m_noMicrophone && !m_readOnly);
    // Held down while recording, also when the space bar holds it from elsewhere.
    m_record->setDown(m_recording);
    m_hear->setEnabled(!m_recording && (m_take ? !m_takePath.isEmpty() : recorded));
    m_keep->setEnabled(!m_recording && m_take.has_value());
    m_redo->setEnabled(!m_recording && m_take.has_value());
}

void RecordingPage::leave()
{
    stopAll();
    emit finished();
    close();
}

void RecordingPage::stopAll()
{
    m_watch.stop();
    m_spaceUp.stop();
    if (m_recording) {
        m_recording = false;
        m_services.recorder.stop();
    }
    // The decoder and the voice are shared: only what this page started is stopped.
    if (std::exchange(m_decoding, false))
        m_services.decoder.cancel();
    if (std::exchange(m_heard, false))
        m_services.speech.stop();
}

bool RecordingPage::eventFilter(QObject *watched, QEvent *event)
{
    // The space bar records while the keyboard is in the list of names or on the record button.
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    QWidget *focus = focusWidget();
    if (key->key() != Qt::Key_Space || !isVisible() || watched != focus || (focus != m_list && focus != m_record))
        return false;
    if (type == QEvent::KeyPress) {
        if (m_spaceUp.isActive())
            m_spaceUp.stop();  // a repeat: still held
        else if (!key->isAutoRepeat())
            startTake();
    } else if (!key->isAutoRepeat()) {
        m_spaceUp.start();
    }
    return true;
}

void RecordingPage::spaceLetGo()
{
    m_spaceUp.stop();
    endTake();
}

void RecordingPage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        leave();
        return;
    }
    QWidget::keyPressEvent(event);
}

void RecordingPage::hideEvent(QHideEvent *event)
{
    // Nothing goes on recording on a page nobody sees.
    stopAll();
    QWidget::hideEvent(event);
}
