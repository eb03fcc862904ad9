#pragma once

#include "sound/MusicPlayer.h"

#include <QString>

#include <functional>

class AppPaths;

// The game's background music: a start tune, a switch on and off, and a choice of eight tunes.
class Music
{
public:
    // Gives the full path of a tune's file name (AppPaths::tune in the program).
    using TuneLookup = std::function<QString(const QString &fileName)>;

    static constexpr int FirstTune = 1;
    static constexpr int LastTune = 8;
    static constexpr int StartTune = 8;
    static constexpr int PlayCount = 20;

    Music(MusicPlayer &player, TuneLookup tuneLookup);
    Music(MusicPlayer &player, const AppPaths &paths);

    // The file of a tune number, empty outside FirstTune..LastTune.
    static QString tuneFileName(int number);
    QString tunePath(int number) const;

    // The chosen tune's number, kept as the text the window shows.
    QString musicNumberText() const { return m_musicNumberText; }
    void setMusicNumberText(const QString &text) { m_musicNumberText = text; }

    void startMuziek();
    void muziekAanUit();
    void kiesMuziek();
    // The program's start sequence.
    void startUp();

private:
    MusicPlayer &m_player;
    TuneLookup m_tuneLookup;
    QString m_musicNumberText = QStringLiteral("7");
};
