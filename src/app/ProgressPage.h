#pragma once

#include "learning/ProgressBook.h"
#include "photos/PhotoDecodeQueue.h"
#include "photos/PhotoSet.h"
#include "ui/OverlayPanel.h"

#include <QList>

#include <memory>

class PictureTile;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;

// For grown-ups: how far each player is with the names. The chosen player's names as photos with
// a ring by their level (green known, orange nearly, red to practise, grey never asked), the line
// "<speler> kent N van de M namen", a choice of player and a button that saves the progress file
// where the parent says. Shows what the file holds.
class ProgressPage final : public OverlayPanel
{
    Q_OBJECT

public:
    static constexpr int columns = 8;

    // `players`: who played here, most recent first (others in the file follow by name).
    ProgressPage(QWidget *over, QString progressFile, const PhotoSet &photos, const QStringList &players,
                 PhotoDecodeQueue::Decode decode = {});
    ~ProgressPage() override;

    // The ring of a name's level (ProgressSummary).
    static QColor ringOf(const NameProgress &progress);

    void showPlayer(const QString &player);
    QString player() const;
    QComboBox *playerChoice() const { return m_choice; }
    QLabel *knownLabel() const { return m_known; }
    const QList<PictureTile *> &tiles() const { return m_tiles; }
    QPushButton *saveButton() const { return m_save; }
    PhotoDecodeQueue *photoQueue() const { return m_queue.get(); }
    // The file's text as it would be saved.
    QByteArray csv() const;

protected:
    void cancelled() override { close(); }

private:
    void saveAs();

    QString m_file;
    PhotoSet m_photos;
    ProgressBook m_book;
    QComboBox *m_choice = nullptr;
    QLabel *m_known = nullptr;
    QWidget *m_grid = nullptr;
    QGridLayout *m_gridLayout = nullptr;
    QLabel *m_saved = nullptr;
    QPushButton *m_save = nullptr;
    QList<PictureTile *> m_tiles;
    PhotoDecodeQueue::Decode m_decode;
    std::unique_ptr<PhotoDecodeQueue> m_queue;
};
