#pragma once

#include <QColor>
#include <QPoint>
#include <QtGlobal>

#include <array>

// Where the board's repeated controls stand and how large they are, in twips, and the colours its
// panels share.
namespace BoardDesign {

inline const QColor navy(0, 0, 128);
inline const QColor darkBlue(0, 0, 192);

struct PlaceLayout
{
    QPoint face;
    QPoint name;
};

constexpr int faceWidth = 1995;
constexpr int faceHeight = 1890;
constexpr int nameWidth = 1395;
constexpr int nameHeight = 480;

inline constexpr std::array<PlaceLayout, 4> fourFacePlaces{{
    {{360, 960}, {720, 3000}},
    {{2880, 960}, {3120, 3000}},
    {{360, 4320}, {720, 6360}},
    {{2880, 4320}, {3120, 6360}},
}};

// Two columns of three, numbered down the left column first.
inline constexpr std::array<PlaceLayout, 6> sixFacePlaces{{
    {{240, 240}, {600, 2040}},
    {{360, 2640}, {600, 4440}},
    {{360, 5040}, {600, 6840}},
    {{2880, 240}, {3120, 2040}},
    {{2880, 2640}, {3120, 4440}},
    {{2880, 5040}, {3240, 6840}},
}};

// Room for a name under a face, and for a name beside an answer button.
constexpr int nameRoom = 2160;
constexpr int optionRoom = 2355;
// A long name's type shrinks down to this size before it is cut.
constexpr qreal smallestNamePoints = 11;

// Where each tune's option stands; its caption comes with the tune (Music::tunes).
struct MusicOption
{
    int tune;
    int top;
    int width;
};

// Index order; option 6 stands above option 5. Each spans the panel's inside, to hold an indicator
// as tall as its letters before the whole caption.
inline constexpr std::array<MusicOption, 7> musicOptions{{
    {5, 360, 2055},
    {1, 720, 2055},
    {2, 1080, 2055},
    {7, 1440, 2055},
    {4, 1800, 2055},
    {3, 2520, 2055},
    {6, 2160, 2055},
}};

enum class MenuIcon { Info, Settings, Music, Help, MusicChoice, Close };

struct MenuIconLayout
{
    MenuIcon icon;
    const char *name;
    const char *picture;
    int left;
    const char *tip;
};

// In the order they are made; the strip shows them by `left`.
inline constexpr std::array<MenuIconLayout, 6> menuIcons{{
    {MenuIcon::Info, "imgInfo", "icon_info", 360, "Over TOVERLAB"},
    {MenuIcon::Settings, "imgInstellen", "icon_instellen", 3240, "INSTELLINGEN"},
    {MenuIcon::Music, "imgMuziek", "icon_muziek", 1080, "MUZIEK : aan / uit"},
    {MenuIcon::Help, "imgHelp", "icon_help", 2520, "HELP : Uitleg"},
    {MenuIcon::MusicChoice, "imgMuziek2", "icon_muziek2", 1800, "ACHTERGRONDMUZIEK : maak je keuze"},
    {MenuIcon::Close, "imgSluiten", "icon_sluiten", 3960, "AFSLUITEN"},
}};
constexpr int menuIconTop = 7560;
constexpr int menuIconSide = 630;

} // namespace BoardDesign
