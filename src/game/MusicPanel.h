#pragma once

#include <QGroupBox>

class QRadioButton;

// "Kies de muziek :": one option for each tune and "O.K.". Hidden until it is opened. The tune that
// plays is the one checked when the panel opens; none at first, while the start tune plays.
class MusicPanel : public QGroupBox
{
    Q_OBJECT

public:
    explicit MusicPanel(QWidget *board);

    // Shows the panel in front; opened with the keyboard, the keyboard goes on in it.
    void open(bool withKeyboard);

    // The tune "O.K." last set playing (0 for the start tune, which has no option).
    int playingTune() const { return m_playingTune; }

signals:
    // The tune's number, as the music takes it.
    void musicChosen(const QString &musicNumber);
    // "O.K." was pressed.
    void confirmed();

private:
    QRadioButton *optionFor(int tune) const;
    QRadioButton *checkedOption() const;
    void confirm();

    int m_playingTune = 0;
};
