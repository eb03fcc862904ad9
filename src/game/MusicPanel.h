#pragma once

#include <QGroupBox>

// "Kies de muziek :": one option for each tune and "O.K.". Hidden until it is opened.
class MusicPanel : public QGroupBox
{
    Q_OBJECT

public:
    explicit MusicPanel(QWidget *board);

    // Shows the panel in front; opened with the keyboard, the keyboard goes on in it.
    void open(bool withKeyboard);

signals:
    // The tune's number, as the music takes it.
    void musicChosen(const QString &musicNumber);
    // "O.K." was pressed.
    void confirmed();
};
