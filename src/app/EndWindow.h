#pragma once

#include "core/AppPaths.h"
#include "ui/ScaledLayout.h"

#include <QTimer>
#include <QWidget>

class QLabel;

// Thanks the player by name; 3.5 seconds after it opens the program ends.
class EndWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int endDelayMilliseconds = 3500;

    // `scoresKept` false: one line tells that this game's scores could not be saved.
    EndWindow(const QString &playerName, const AppPaths &paths, bool scoresKept = true, QWidget *parent = nullptr);

signals:
    void timeUp();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void loadPicture();

    AppPaths m_paths;
    ScaledLayout m_layout;
    QLabel *m_picture = nullptr;
    QTimer m_timer1;
};
