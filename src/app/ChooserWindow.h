#pragma once

#include "ui/ScaledLayout.h"

#include <QDialog>

class QRadioButton;

// "4 namen" or "6 namen": which board to play on. Left only through "Sluiten".
class ChooserWindow : public QDialog
{
    Q_OBJECT

public:
    explicit ChooserWindow(QWidget *parent = nullptr);

    int chosenFaceCount() const;
    // Closes the chooser once a board is open; nothing else closes it.
    void finish();

signals:
    void boardChosen(int faceCount);

protected:
    void reject() override {}
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QRadioButton *m_opt1 = nullptr;
    QRadioButton *m_opt2 = nullptr;
    bool m_finishing = false;
    ScaledLayout m_layout;
};
