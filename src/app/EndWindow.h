#pragma once

#include <QTimer>
#include <QWidget>

class AppPaths;

// Thanks the player by name; 3.5 seconds after it opens the program ends.
class EndWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int endDelayMilliseconds = 3500;

    EndWindow(const QString &playerName, const AppPaths &paths, QWidget *parent = nullptr);

signals:
    void timeUp();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QTimer m_timer1;
};
