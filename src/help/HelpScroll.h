#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// The moving part of the help window, kept free of widgets so that it can be checked without a
// screen: the lines of the help file, where each line stands, which colour it gets, when the text
// starts again from the bottom, and the blue gradient behind it.
//
// Coordinates are pixels in the scroll area (width x height), y growing downwards. Line i
// (1-based, as the text lines are counted) has its top at offset() + i * LinePitch.
class HelpScroll
{
public:
    static constexpr int LinePitch = 18;       // a 12-point font taken as 12 pixels, plus 6
    static constexpr int MaxLines = 3000;      // lines beyond this are not shown
    static constexpr int BlackBelow = 31;      // a line whose top is above this is drawn black
    static constexpr int WhiteFrom = 245;      // a line whose top is at or below this stays white
    static constexpr int RestartAbove = -25;   // the last line's top above this: start again

    enum class Step { Scrolled, Restarted, ReloadFailed };

    struct Colour
    {
        int red;
        int green;
        int blue;
        bool operator==(const Colour &) const = default;
    };

    struct Band
    {
        int top;     // first unit covered
        int bottom;  // one past the last unit covered
        int blue;    // 0..255
    };

    struct Range
    {
        int first;  // 1-based; the range is empty when first > last
        int last;
        bool isEmpty() const { return first > last; }
    };

    HelpScroll(QString helpFile, int width, int height);

    // Reads the help file again and puts the text just below the area. False when the file
    // cannot be read; the text is then empty.
    bool load();

    // One timer step after the frame has been drawn: when the last line has left the area the
    // text is read again and starts from the bottom; then everything moves up one pixel.
    Step advance();

    bool restartDue() const;

    const QString &helpFile() const { return m_helpFile; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    int offset() const { return m_offset; }
    int lineCount() const { return int(m_lines.size()); }
    const QStringList &lines() const { return m_lines; }
    const QString &line(int i) const { return m_lines.at(i - 1); }

    int lineTop(int i) const { return m_offset + LinePitch * i; }
    // Left edge that centres a line of the given width.
    double lineLeft(int textWidth) const { return m_width / 2.0 - textWidth / 2.0; }
    // Lines of which some part of a glyph box of glyphHeight pixels falls inside the area.
    Range visibleLines(int glyphHeight) const;

    // White low in the area, light to deep blue further up, black in the top strip.
    static Colour colourAt(int top);

    // The gradient as painted in units of a picture box that is h units high inside: full-width
    // bands five units apart and six high, blue falling from 255 at the top to 0 at the bottom.
    static std::vector<Band> gradientBands(int h);
    // The blue of every pixel row of an area rows pixels high, the bands being painted in
    // twips (unitsPerPixel to the pixel); a row takes the last band that covers its centre.
    static std::vector<int> gradientRows(int rows, int unitsPerPixel = 15);

    // Help text bytes to lines: Windows-1252, unless the bytes are valid UTF-8. Lines end in
    // CR LF, LF or CR; a missing final line end still ends the last line. At most MaxLines.
    static QStringList decodeLines(const QByteArray &bytes);

private:
    QString m_helpFile;
    int m_width;
    int m_height;
    int m_offset;
    QStringList m_lines;
};
