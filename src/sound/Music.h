#pragma once

#include "sound/MusicPlayer.h"

#include <QString>

#include <array>
#include <functional>

class AppPaths;

// A background tune: its file in Geluid and the caption the music panel offers it under.
struct Tune
{
    const char *fileName;
    const char *caption;  // empty for the start tune, which the panel does not offer
};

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
    // What "O.K." plays when no tune was picked yet.
    static constexpr int DefaultTune = 7;

    // Tune number n is tunes[n - FirstTune].
    static constexpr std::array<Tune, LastTune> tunes{{
        {"wilucome.mid", "Iers deuntje 1"},
        {"ballet.mid", "kleine symfonie"},
        {"highreel.mid", "Iers deuntje 3"},
        {"furelise2.mid", "piano-muziek"},
        {"duits.mid", "even dansen ?"},
        {"singingrain.mid", "regendansje"},
        {"pipeswed.mid", "Iers deuntje 2"},
        {"cooleys.mid", ""},
    }};

    Music(MusicPlayer &player, TuneLookup tuneLookup);
    Music(MusicPlayer &player, const AppPaths &paths);

    // The file and the caption of a tune number, empty outside FirstTune..LastTune.
    static QString tuneFileName(int number);
    static QString tuneCaption(int number);
    QString tunePath(int number) const;

    // The chosen tune's number, kept as the text the window shows.
    QString musicNumberText() const { return m_musicNumberText; }
    void setMusicNumberText(const QString &text) { m_musicNumberText = text; }

    void startMuziek();
    void muziekAanUit();
    void kiesMuziek();
    // Whether a tune sounds now, as the player says.
    bool isPlaying() const;
    // The program's start sequence.
    void startUp();

private:
    MusicPlayer &m_player;
    TuneLookup m_tuneLookup;
    QString m_musicNumberText = QString::number(DefaultTune);
};
