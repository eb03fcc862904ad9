/*
 * Builds the settings panel from the kept choices and turns each control's change into a signal.
 * The sound switch always starts on, while the speech switch and the tempo buttons start as the
 * kept PlaySettings say. The panel starts hidden; open shows it and puts it in front.
 */
#include "game/SettingsPanel.h"

#include "game/BoardDesign.h"
#include "game/PanelLook.h"
#include "ui/ColourButton.h"
#include "ui/Picture.h"
#include "ui/ScaledCheckBox.h"
#include "ui/Twips.h"
#include "ui/WindowLook.h"

#include <QIcon>
#include <QLabel>
#include <QRadioButton>

#include <array>

SettingsPanel::SettingsPanel(const PlaySettings &kept, QWidget *board)
    : QGroupBox(QStringLiteral("geluiden ?"), board)
{
    using BoardDesign::darkBlue;
    // Grown upwards from its designed place to hold the speech switch and the tempo.
    yellowPanel(this, "fraInstellen3", arial(14.25), darkBlue, twipsRect(1560, 3480, 3735, 3855));
    auto *sound = new ScaledCheckBox(QStringLiteral("aan / uit"), this);
    sound->setObjectName(QStringLiteral("chkGeluid"));
    sound->setFont(arial(15.75, true));
    setTextColour(sound, QColor(255, 0, 0));
    sound->setGeometry(twipsRect(240, 480, 2535, 255 + 60));
    // The sound effects are not part of PlaySettings, so each panel starts with them on, whatever
    // was kept.
    sound->setChecked(true);
    connect(sound, &QCheckBox::toggled, this, &SettingsPanel::soundEffectsSwitched);
    sound->setAccessibleName(QStringLiteral("geluiden aan / uit"));

    auto *speech = new ScaledCheckBox(QStringLiteral("namen uitspreken"), this);
    speech->setObjectName(QStringLiteral("chkSpreken"));
    speech->setAccessibleName(QStringLiteral("namen uitspreken"));
    speech->setFont(arial(15.75, true));
    setTextColour(speech, QColor(255, 0, 0));
    speech->setGeometry(twipsRect(240, 900, 3375, 315));
    // Checked before it is connected, so showing the kept value emits no speechSwitched.
    speech->setChecked(kept.speechOn);
    connect(speech, &QCheckBox::toggled, this, &SettingsPanel::speechSwitched);

    auto *tempoTitle = plainLabel(this, QStringLiteral("lblTempo"), QStringLiteral("tempo :"), arial(14.25), darkBlue);
    tempoTitle->setGeometry(twipsRect(240, 1380, 3255, 345));
    // The arrays match by index: tempo i gets icon i and sits 495 twips under the one before, so
    // the third button's top is at 1740 + 990 = 2730.
    const std::array<Tempo, 3> tempos{Tempo::Gewoon, Tempo::Rustig, Tempo::ZonderKlok};
    const std::array<const char *, 3> tempoIcons{"tempo_gewoon", "tempo_rustig", "tempo_zonder_klok"};
    for (int i = 0; i < int(tempos.size()); ++i) {
        const Tempo tempo = tempos[std::size_t(i)];
        QRadioButton *button = panelOption(this, QStringLiteral("optTempo%1").arg(i), tempoWord(tempo),
                                           arial(15.75, true), darkBlue, twipsRect(240, 1740 + 495 * i, 3375, 465));
        button->setIcon(QIcon(storedPicture(QLatin1String(tempoIcons[std::size_t(i)]))));
        button->setIconSize(QSize(px(435), px(435)));
        button->setAccessibleName(tempoWord(tempo));
        button->setAccessibleDescription(QStringLiteral("tempo"));
        // Auto-exclusive buttons with one parent uncheck each other, so only one tempo is ever
        // checked.
        button->setAutoExclusive(true);
        // Set before the connect below, so the kept tempo emits no tempoChosen.
        button->setChecked(kept.tempo == tempo);
        // toggled, not clicked: the accessibility bus checks a button without clicking it.
        connect(button, &QRadioButton::toggled, this, [this, tempo](bool checked) {
            // The button unchecked by a new choice also toggles; only the newly checked one
            // reports, so one choice gives one signal.
            if (checked)
                emit tempoChosen(tempo);
        });
    }

    auto *close = new ColourButton(QStringLiteral("Sluiten"), QColor(0, 255, 0), this);
    close->setObjectName(QStringLiteral("cmdInstellen"));
    close->setFont(arial(15.75));
    close->setGeometry(twipsRect(1320, 3240, 1095, 495));
    connect(close, &QPushButton::clicked, this, &SettingsPanel::closeRequested);
    // Starts hidden; open() is what shows it.
    hide();
}

void SettingsPanel::open()
{
    show();
    // Put in front of the siblings it overlaps on the board.
    raise();
}
