#pragma once

#include <QDialog>

class QRadioButton;

// "4 namen" or "6 namen": which board to play on. Left only through "Sluiten".
class ChooserWindow : public QDialog
{
    Q_OBJECT

public:
    explicit ChooserWindow(QWidget *parent = nullptr);

    int chosenFaceCount() const;

signals:
    void boardChosen(int faceCount);

protected:
    void reject() override {}

private:
    QRadioButton *m_opt1 = nullptr;
    QRadioButton *m_opt2 = nullptr;
};
