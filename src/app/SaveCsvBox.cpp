/*
 * Collects a path for the progress CSV and writes the bytes it was built with to that path. The
 * constructor stacks a title, an explanation, an editable path, a hidden problem line and a row
 * with "Opslaan" and "Annuleren" on the panel's card. "Opslaan" runs confirmed(), which hands the
 * trimmed path to write(); success emits saved(path) and closes the box, while failure shows the
 * problem line and leaves the same bytes ready for another path. defaultPath() supplies a starting
 * suggestion from the documents folder or the home folder.
 */
#include "app/SaveCsvBox.h"

#include "ui/ColourButton.h"
#include "ui/ScaledLayout.h"
#include "ui/WindowLook.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QVBoxLayout>

SaveCsvBox::SaveCsvBox(QWidget *over, QByteArray bytes, const QString &suggested)
    : OverlayPanel(over)
    , m_bytes(std::move(bytes))
{
    setObjectName(QStringLiteral("frmOpslaan"));
    setAttribute(Qt::WA_DeleteOnClose);
    const QString title = QStringLiteral("Voortgang bewaren");
    setAccessibleName(title);
    setWidths(560, 800);

    content()->addWidget(plainLabel(card(), QStringLiteral("lblTitel"), title, scaledFont(15.75, true), QColor(0, 0, 192)));
    QLabel *intro = plainLabel(card(), QStringLiteral("lblUitleg"),
                               QStringLiteral("Bewaar de voortgang (een CSV-bestand) als:"), scaledFont(12, true),
                               QColor(0, 0, 128));
    intro->setWordWrap(true);
    content()->addWidget(intro);

    // Shown with the platform's separators; confirmed() turns them back into forward slashes
    // before writing.
    m_path = new QLineEdit(QDir::toNativeSeparators(suggested), card());
    m_path->setObjectName(QStringLiteral("txtBestand"));
    m_path->setAccessibleName(title);
    m_path->setFont(scaledFont(12));
    content()->addWidget(m_path);

    m_problem = plainLabel(card(), QStringLiteral("lblProbleem"), QString(), scaledFont(12, true), QColor(192, 0, 0));
    m_problem->setWordWrap(true);
    // Stays hidden until a write fails, so the box does not keep empty room for it.
    m_problem->hide();
    content()->addWidget(m_problem);

    auto *row = new QHBoxLayout;
    row->addStretch(1);
    m_save = new ColourButton(QStringLiteral("Opslaan"), QColor(170, 235, 150), card());
    m_save->setObjectName(QStringLiteral("cmdOpslaan"));
    QPushButton *cancel = new ColourButton(QStringLiteral("Annuleren"), QColor(255, 190, 170), card());
    cancel->setObjectName(QStringLiteral("cmdAnnuleren"));
    for (QPushButton *button : {m_save, cancel}) {
        button->setFont(scaledFont(15.75));
        // The button's own style sheet is rescaled with the panel's factor, so its borders grow
        // with the fonts.
        button->setStyleSheet(ScaledLayout::scaledStyleSheet(button->styleSheet(), scale().factor));
        button->setMinimumSize(scale().size(QSize(97, 33)));
        // With auto-default off, neither button turns into the default just by taking focus.
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    content()->addLayout(row);
    // "Opslaan" and the panel's confirm both lead to confirmed(), so the two take one path.
    connect(m_save, &QPushButton::clicked, this, &SaveCsvBox::confirmed);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    m_path->setFocus(Qt::OtherFocusReason);
}

QString SaveCsvBox::defaultPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // writableLocation returns an empty string when no documents folder is known; the home folder
    // takes its place.
    if (folder.isEmpty())
        folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("voortgang.csv"));
}

bool SaveCsvBox::write(const QString &path, const QByteArray &bytes)
{
    // An empty or blank path, or one naming a folder, is refused before any file is touched.
    if (path.trimmed().isEmpty() || QFileInfo(path).isDir())
        return false;
    QSaveFile file(path);
    // QSaveFile writes to a temporary file, and only commit() puts it in place; a failed open or a
    // short write returns false before commit, so an existing file stays as it was.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

void SaveCsvBox::confirmed()
{
    const QString path = QDir::fromNativeSeparators(m_path->text().trimmed());
    // Whitespace around the typed path is dropped first, so " voortgang.csv " saves as
    // "voortgang.csv".
    if (!write(path, m_bytes)) {
        m_problem->setText(QStringLiteral("Dit bestand kon niet worden bewaard. Kies een andere map of naam."));
        m_problem->show();
        open();
        return;
    }
    // The path is sent with forward slashes, as it was written.
    emit saved(path);
    close();
}
