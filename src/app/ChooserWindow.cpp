#include "app/ChooserWindow.h"

#include "app/FolderPathBox.h"
#include "app/SkippedPhotosBox.h"
#include "photos/PhotoPicture.h"
#include "ui/ColourButton.h"
#include "ui/ImageButton.h"
#include "ui/LockedControl.h"
#include "ui/Picture.h"
#include "ui/ScaledCheckBox.h"
#include "ui/ScaledRadioButton.h"
#include "ui/Twips.h"
#include "ui/WindowLook.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Room below the photo count for the list of passed-over files and the line on keeping the choice.
constexpr int extraHeight = 1260;
// A row under the frame for the grown-ups' buttons, side by side.
constexpr int grownUpsRow = 600;

QRadioButton *boardOption(QWidget *parent, const char *name, const QString &text, int top)
{
    auto *button = new ScaledRadioButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setFont(arial(15.75, true));
    setTextColour(button, QColor(192, 0, 0));
    button->setGeometry(twipsRect(120, top, 2775, 375));
    return button;
}

} // namespace

ChooserWindow::ChooserWindow(PlaySettingsStore &settings, QWidget *parent, QString photoFolder)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_photoFolder(std::move(photoFolder))
    , m_settings(settings)
    , m_openFolder([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    setObjectName(QStringLiteral("frmKiezen"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("   SMOELTJES"));
    setModal(false);
    giveWindowBackground(this, true);

    auto *frame = new QGroupBox(QStringLiteral("hoeveel namen wil je ?"), this);
    frame->setObjectName(QStringLiteral("fraInstellen3"));
    frame->setFont(arial(14.25));
    // Taller than the two options alone: the own-photos choice and its lines sit below them.
    frame->setGeometry(twipsRect(120, 120, 3135, 3015 + extraHeight));
    frame->setStyleSheet(QStringLiteral(
        "QGroupBox#fraInstellen3 { background-color: rgb(255, 255, 192); border: 2px solid rgb(200, 190, 120);"
        " border-radius: 8px; margin-top: 0px; }"
        "QGroupBox#fraInstellen3::title { subcontrol-origin: padding; left: 4px; top: 2px; color: rgb(0, 0, 192); }"));

    m_opt1 = boardOption(frame, "opt1", QStringLiteral("4 namen"), 360 + 60);
    m_opt2 = boardOption(frame, "opt2", QStringLiteral("6 namen"), 720 + 60);
    m_opt1->setChecked(true);

    m_chkFotos = new ScaledCheckBox(QStringLiteral("eigen foto's"), frame);
    m_chkFotos->setObjectName(QStringLiteral("chkEigenFotos"));
    m_chkFotos->setFont(arial(15.75, true));
    setTextColour(m_chkFotos, QColor(192, 0, 0));
    // Until there are enough photos the choice looks as unavailable as it is.
    QPalette unavailable = m_chkFotos->palette();
    unavailable.setColor(QPalette::Disabled, QPalette::WindowText, QColor(170, 130, 130));
    m_chkFotos->setPalette(unavailable);
    m_chkFotos->setGeometry(twipsRect(120, 1200, 2415, 375));
    connect(m_chkFotos, &QCheckBox::toggled, this, [this](bool ticked) {
        if (m_refreshing)
            return;
        PlaySettings kept = m_settings.load();
        kept.ownPhotos = ticked;
        m_settings.save(kept);
        m_lblNotKept->setVisible(m_settings.couldNotKeep());
    });

    auto *folder = new ImageButton(frame);
    folder->setObjectName(QStringLiteral("cmdFotoMap"));
    folder->setPicture(storedPicture(QStringLiteral("map_fotos")));
    folder->setToolTipAndName(QStringLiteral("De map met foto's openen"));
    folder->setGeometry(twipsRect(2505, 1140, 465, 465));
    connect(folder, &QAbstractButton::clicked, this, &ChooserWindow::openPhotoFolder);

    m_lblFotos = plainLabel(frame, QStringLiteral("lblFotos"), QString(), arial(9.75, true), QColor(0, 0, 128));
    m_lblFotos->setWordWrap(true);
    m_lblFotos->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Four lines: the longest count line, with too few photos and files passed over.
    m_lblFotos->setGeometry(twipsRect(180, 1620, 2835, 960));

    auto *skipped = new QPushButton(QStringLiteral("Welke bestanden?"), frame);
    skipped->setObjectName(QStringLiteral("cmdOvergeslagen"));
    skipped->setFont(arial(9.75, true));
    skipped->setFlat(true);
    skipped->setCursor(Qt::PointingHandCursor);
    skipped->setStyleSheet(QStringLiteral("QPushButton#cmdOvergeslagen { color: rgb(0, 0, 192); text-decoration: underline;"
                                          " text-align: left; border: none; padding: 0px; }"));
    skipped->setGeometry(twipsRect(180, 2580, 2835, 300));
    skipped->hide();
    m_skippedButton = skipped;
    connect(skipped, &QAbstractButton::clicked, this, &ChooserWindow::showSkipped);

    m_lblNotKept = plainLabel(frame, QStringLiteral("lblNietBewaard"),
                              QStringLiteral("Deze keuze wordt niet bewaard voor de volgende keer."),
                              arial(9.75, true), QColor(192, 0, 0));
    m_lblNotKept->setWordWrap(true);
    m_lblNotKept->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblNotKept->setGeometry(twipsRect(180, 2880, 2835, 720));
    m_lblNotKept->hide();

    auto *close = new ColourButton(QStringLiteral("Sluiten"), QColor(0, 255, 255), frame);
    close->setObjectName(QStringLiteral("cmdEinde"));
    close->setFont(arial(15.75));
    close->setGeometry(twipsRect(1080, 2400 + extraHeight, 1215, 495));
    // No default button: a held Enter from the name box must not run on into a board.
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, [this] { emit boardChosen(chosenFaceCount()); });

    // For grown-ups, in a row of their own under the frame, out of the way of the board choice.
    const int grownUpsTop = 120 + 3015 + extraHeight + 90;
    auto *record = new ColourButton(QStringLiteral("namen inspreken"), QColor(255, 220, 170), this);
    record->setObjectName(QStringLiteral("cmdInspreken"));
    record->setFont(arial(9.75, true));
    record->setAutoDefault(false);
    record->setGeometry(twipsRect(120, grownUpsTop, 1755, 420));
    connect(record, &QAbstractButton::clicked, this, &ChooserWindow::recordNamesAsked);

    auto *progress = new ColourButton(QStringLiteral("voortgang"), QColor(255, 220, 170), this);
    progress->setObjectName(QStringLiteral("cmdVoortgang"));
    progress->setFont(arial(9.75, true));
    progress->setAutoDefault(false);
    progress->setGeometry(twipsRect(1935, grownUpsTop, 1320, 420));
    connect(progress, &QAbstractButton::clicked, this, &ChooserWindow::progressRequested);

    // One Tab from the options still reaches "Sluiten"; the photo choice comes after it.
    setTabOrder(m_opt2, close);
    setTabOrder(close, m_chkFotos);
    setTabOrder(m_chkFotos, folder);
    setTabOrder(folder, skipped);
    setTabOrder(skipped, record);
    setTabOrder(record, progress);

    ScaledLayout::scaleFixedWindow(this, m_layout, QSize(px(3435) + 10, px(3315 + extraHeight + grownUpsRow) - 10));

    refreshPhotos();
}

void ChooserWindow::refreshPhotos()
{
    m_photos = PhotoSet::scan(m_photoFolder, PhotoPicture::problem);
    m_refreshing = true;
    m_chkFotos->setEnabled(m_photos.enoughToPlay());
    m_chkFotos->setChecked(m_photos.enoughToPlay() && m_settings.load().ownPhotos);
    showLockedChoice();
    m_refreshing = false;
    m_lblFotos->setText(m_photos.countLine());
    m_skippedButton->setVisible(!m_photos.skipped().empty());
}

void ChooserWindow::showLockedChoice()
{
    if (m_settings.isLocked(SettingKeys::ownPhotos))
        showLocked(m_chkFotos);
}

void ChooserWindow::showSkipped()
{
    // One list at a time, of what the folder holds now.
    delete window()->findChild<SkippedPhotosBox *>();
    auto *box = new SkippedPhotosBox(m_photos.folderLabel(), m_photos.skippedLines(), this);
    box->open();
}

bool ChooserWindow::photosChosen() const
{
    // Not isEnabled(): a choice the administrator fixed is greyed, yet holds.
    return m_chkFotos->isChecked() && m_photos.enoughToPlay();
}

void ChooserWindow::openPhotoFolder()
{
    // The parent is shown where the photos go, even before there are any.
    QDir().mkpath(m_photoFolder);
    if (!m_openFolder || !m_openFolder(QUrl::fromLocalFile(m_photoFolder))) {
        delete window()->findChild<FolderPathBox *>();
        auto *box = new FolderPathBox(QDir::toNativeSeparators(m_photoFolder), this);
        box->open();
    }
    refreshPhotos();
}

bool ChooserWindow::event(QEvent *event)
{
    // Back from the file manager: count what is there now. The window's activation reaches the
    // chooser also as a page inside the game's window.
    if (event->type() == QEvent::WindowActivate)
        refreshPhotos();
    return QDialog::event(event);
}

int ChooserWindow::chosenFaceCount() const
{
    return m_opt2->isChecked() ? 6 : 4;
}

void ChooserWindow::finish()
{
    m_finishing = true;
    close();
}

void ChooserWindow::keyPressEvent(QKeyEvent *event)
{
    // Enter presses "Sluiten" only when the keyboard is on it, as Space does.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier) {
        if (auto *button = qobject_cast<QPushButton *>(focusWidget()); button && button->isEnabled())
            button->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ChooserWindow::closeEvent(QCloseEvent *event)
{
    if (m_finishing)
        event->accept();
    else
        event->ignore();
}
