#pragma once

#include "core/AppPaths.h"
#include "game/PlaySettings.h"
#include "photos/PhotoSet.h"
#include "ui/ScaledLayout.h"

#include <QDialog>
#include <QUrl>

#include <functional>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QRadioButton;

// "4 namen" or "6 namen": which board to play on, and whether with the drawn faces or with the
// family's own photos. Left only through "Sluiten".
class ChooserWindow : public QDialog
{
    Q_OBJECT

public:
    using FolderOpener = std::function<bool(const QUrl &)>;

    // "eigen foto's" is kept in `settings` with the other kept choices.
    explicit ChooserWindow(PlaySettingsStore &settings, QWidget *parent = nullptr,
                           QString photoFolder = PhotoSet::defaultFolder());

    int chosenFaceCount() const;
    // "eigen foto's" is ticked, which it can only be with enough usable photos.
    bool photosChosen() const;
    const PhotoSet &photoSet() const { return m_photos; }
    const QString &photoFolder() const { return m_photoFolder; }
    // Looks at the photo folder again (the parent may have just filled it).
    void refreshPhotos();
    // How the folder is shown to the parent; the file manager by default. When it cannot show
    // it (returns false), a box shows the folder's full path to copy.
    void setFolderOpener(FolderOpener opener) { m_openFolder = std::move(opener); }
    // Closes the chooser once a board is open; nothing else closes it.
    void finish();

signals:
    void boardChosen(int faceCount);
    // The grown-ups' page of what each player knows.
    void progressRequested();
    // "namen inspreken": a grown-up wants to record the names of the photos.
    void recordNamesAsked();

protected:
    void reject() override {}
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void openPhotoFolder();
    void showLockedChoice();
    void showSkipped();

    QRadioButton *m_opt1 = nullptr;
    QRadioButton *m_opt2 = nullptr;
    QCheckBox *m_chkFotos = nullptr;
    QLabel *m_lblFotos = nullptr;
    QAbstractButton *m_skippedButton = nullptr;
    QLabel *m_lblNotKept = nullptr;
    QString m_photoFolder;
    PhotoSet m_photos;
    PlaySettingsStore &m_settings;
    FolderOpener m_openFolder;
    bool m_refreshing = false;
    bool m_finishing = false;
    ScaledLayout m_layout;
};
