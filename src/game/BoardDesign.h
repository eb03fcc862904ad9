#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QtGlobal>

#include <array>

// Where the board's repeated controls stand and how large they are, in twips, and the colours its
// panels share.
namespace BoardDesign {

inline const QColor navy(0, 0, 128);
inline const QColor darkBlue(0, 0, 192);

// The faces stand in two rows, each name under its face; the ring round the face being named
// takes in its name too. Between a face, the ring and the name lies at least `faceGap`, and
// each name is centred under its face when it is shown.
constexpr int faceGap = 180;
constexpr int ringLine = 60;
constexpr int ringMargin = faceGap + ringLine;
constexpr int nameHeight = 480;

struct PlaceLayout
{
    QPoint face;
    QPoint name;
};

struct FaceGrid
{
    int faceWidth;
    int faceHeight;
    int columns;
    std::array<int, 3> lefts;
    std::array<int, 2> tops;
    // The question's picture beside the faces, in the shape of its drawing and centred on their rows,
    // and "Klaar!" below it.
    QRect questionPicture;
    QRect readyButton;

    // Numbered in reading order.
    constexpr PlaceLayout place(int index) const
    {
        const int left = lefts[std::size_t(index % columns)];
        const int top = tops[std::size_t(index / columns)];
        return {{left, top}, {left, top + faceHeight + faceGap}};
    }
};

// Two by two, their rings and names just clear of the menu strip.
inline constexpr FaceGrid fourFaces{2700, 2565, 2, {360, 3720, 0}, {270, 3915},
                                    {7410, 1245, 3900, 4920}, {8220, 7560, 2295, 555}};
// Three by two: less wide, so that the question's picture keeps a place beside them.
inline constexpr FaceGrid sixFaces{2400, 2280, 3, {360, 3420, 6480}, {555, 3915},
                                   {9300, 2070, 2595, 3270}, {9450, 7560, 2295, 555}};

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
