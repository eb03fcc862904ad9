#pragma once

#include "game/PlaySettings.h"

#include <QGroupBox>

// "geluiden ?": the sound effects and the spoken names switched on or off, the tempo, and "Sluiten".
// Hidden until it is opened.
class SettingsPanel : public QGroupBox
{
    Q_OBJECT

public:
    // Shows the kept choices.
    SettingsPanel(const PlaySettings &kept, QWidget *board);

    void open();

signals:
    void soundEffectsSwitched(bool on);
    void speechSwitched(bool on);
    void tempoChosen(Tempo tempo);
    // "Sluiten" was pressed.
    void closeRequested();
};
