#pragma once

#include "photos/PhotoDecodeQueue.h"
#include "ui/OverlayPanel.h"

#include <QList>

#include <memory>

class PictureTile;
class QEventLoop;
class QLineEdit;
class QPushButton;

// The name box with the players who played here before: a big button for each (their own photo
// or the drawn face they chose), the designed prompt and its text field for a new name. One
// click or Enter on a button plays as that player. Runs in a loop of its own until answered.
class PlayerPicker final : public OverlayPanel
{
    Q_OBJECT

public:
    struct Entry
    {
        QString name;
        QString photoPath;  // their own photo, decoded away from the window's thread; empty when none
        QString facePath;   // else the drawn face they chose; empty when none
    };
    struct Choice
    {
        QString name;       // empty: cancelled, or nothing typed
        bool typed = false;  // a name typed in the field rather than a button
    };

    static constexpr int columns = 6;

    PlayerPicker(QWidget *over, const QString &title, const QString &prompt, const QList<Entry> &entries,
                 PhotoDecodeQueue::Decode decode = {});
    ~PlayerPicker() override;

    Choice run();

    const QList<PictureTile *> &playerButtons() const { return m_tiles; }
    QLineEdit *field() const { return m_field; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    // Where the photos are decoded (tests wait on it); null when no player has a photo.
    PhotoDecodeQueue *photoQueue() const { return m_queue.get(); }

    // The picker now waiting for its answer, or null.
    static PlayerPicker *waiting();

protected:
    void cancelled() override;
    void confirmed() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void finish(const Choice &choice);

    QList<PictureTile *> m_tiles;
    QLineEdit *m_field = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    std::unique_ptr<PhotoDecodeQueue> m_queue;
    QEventLoop *m_loop = nullptr;
    Choice m_choice;
};
