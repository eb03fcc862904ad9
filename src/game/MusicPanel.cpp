/*
 * Builds the music panel: one mutually exclusive radio option per design tune, each holding its
 * tune number as a string "Tag", plus an O.K. button. Checking an option emits musicChosen at
 * once. O.K. stores the checked tune as the playing one and emits confirmed. Opening re-checks the
 * playing tune, so an unconfirmed pick is dropped. Lookups scan the panel's radio children each
 * time.
 */
#include "game/MusicPanel.h"

#include "game/BoardDesign.h"
#include "game/PanelLook.h"
#include "sound/Music.h"
#include "ui/ColourButton.h"
#include "ui/Twips.h"

#include <QRadioButton>

MusicPanel::MusicPanel(QWidget *board)
    : QGroupBox(QStringLiteral(" Kies de muziek :"), board)
{
    yellowPanel(this, "fraMuziek", arial(12, true), BoardDesign::navy, twipsRect(240, 3840, 2295, 3495));
    const QFont font = designFont(QStringLiteral("MS Sans Serif"), 12);
    for (int i = 0; i < int(BoardDesign::musicOptions.size()); ++i) {
        const BoardDesign::MusicOption &music = BoardDesign::musicOptions[std::size_t(i)];
        auto *button = panelOption(this, QStringLiteral("optMuziek%1").arg(i), Music::tuneCaption(music.tune),
                                   font, Qt::black, twipsRect(120, music.top, music.width, 345));
        // The tune is stored as text, and optionFor compares as text, so the same QString::number
        // form must be used on both sides.
        button->setProperty("Tag", QString::number(music.tune));
        button->setAutoExclusive(true);
        connect(button, &QRadioButton::toggled, this, [this, button](bool checked) {
            // toggled fires both for the option turned off and the one turned on; only the one
            // turned on reports its tune.
            if (checked)
                emit musicChosen(button->property("Tag").toString());
        });
    }
    auto *ok = new ColourButton(QStringLiteral("O.K."), QColor(0, 255, 0), this);
    ok->setObjectName(QStringLiteral("cmdMuziekKeuze"));
    ok->setFont(font);
    ok->setGeometry(twipsRect(720, 3000, 855, 375));
    connect(ok, &QPushButton::clicked, this, &MusicPanel::confirm);
    hide();
}

QRadioButton *MusicPanel::optionFor(int tune) const
{
    for (QRadioButton *option : findChildren<QRadioButton *>())
        if (option->property("Tag").toString() == QString::number(tune))
            return option;
    return nullptr;
}

QRadioButton *MusicPanel::checkedOption() const
{
    for (QRadioButton *option : findChildren<QRadioButton *>())
        if (option->isChecked())
            return option;
    return nullptr;
}

void MusicPanel::open(bool withKeyboard)
{
    // The tune that plays is the chosen one again, whatever was clicked last time.
    if (QRadioButton *playing = optionFor(m_playingTune))
        playing->setChecked(true);
    show();
    raise();
    if (withKeyboard) {
        QRadioButton *first = findChild<QRadioButton *>(QStringLiteral("optMuziek0"));
        QRadioButton *chosen = checkedOption();
        (chosen ? chosen : first)->setFocus(Qt::TabFocusReason);
    }
}

void MusicPanel::confirm()
{
    // "O.K." with nothing picked plays the music's own first choice: that one is checked from now on.
    QRadioButton *chosen = checkedOption();
    // The chosen tune's "Tag" is read back as a number; with nothing checked, Music::DefaultTune
    // is used.
    m_playingTune = chosen ? chosen->property("Tag").toString().toInt() : Music::DefaultTune;
    if (!chosen) {
        // The blocker stops this check from emitting musicChosen a second time; confirmed still
        // follows.
        const QSignalBlocker quiet(optionFor(m_playingTune));
        optionFor(m_playingTune)->setChecked(true);
    }
    emit confirmed();
}
