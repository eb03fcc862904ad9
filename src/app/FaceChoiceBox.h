#pragma once

#include "ui/OverlayPanel.h"

#include <QList>

class PictureTile;
class QEventLoop;
class QPushButton;

// A new player picks one of the drawn faces to stand on their button next time; "Overslaan"
// (or Escape) picks none. Runs in a loop of its own until answered.
class FaceChoiceBox final : public OverlayPanel
{
    Q_OBJECT

public:
    static constexpr int columns = 7;

    // `facePaths`: the drawn faces' pictures, face by face.
    FaceChoiceBox(QWidget *over, const QString &player, const QStringList &facePaths);
    ~FaceChoiceBox() override;

    // The face chosen, or -1 when skipped.
    int run();

    const QList<PictureTile *> &faceButtons() const { return m_tiles; }
    QPushButton *skipButton() const { return m_skip; }

    static FaceChoiceBox *waiting();

protected:
    void cancelled() override { finish(-1); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void finish(int face);

    QList<PictureTile *> m_tiles;
    QPushButton *m_skip = nullptr;
    QEventLoop *m_loop = nullptr;
    int m_face = -1;
};
