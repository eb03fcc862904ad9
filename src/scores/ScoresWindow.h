#pragma once

#include "scores/ScoreEntry.h"
#include "ui/ScaledLayout.h"

#include <QDialog>

class QListWidget;
class ScoreStore;

// The ten highest scores, as last read from the score list. Display only; "Sluiten" leads on.
class ScoresWindow : public QDialog
{
    Q_OBJECT

public:
    explicit ScoresWindow(ScoreStore &scores, QWidget *parent = nullptr);

    QStringList lines() const;

signals:
    void endRequested();

protected:
    void reject() override {}
    void closeEvent(QCloseEvent *event) override;

private:
    void showLines(const QStringList &lines);
    void fitTenLines();

    TopTien m_topTien;
    QListWidget *m_lstScores = nullptr;
    bool m_finishing = false;
    ScaledLayout m_layout;
};
