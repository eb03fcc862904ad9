/*
 * Keeps the help text's lines and a pixel offset that advance lowers by one per tick. From these
 * it works out which lines are visible, where each stands and its colour. Once the last line
 * passes the top, it reloads the file and starts again below the area. It also turns the file's
 * bytes into lines and computes the background gradient, first in twips and then per pixel row.
 */
#include "help/HelpScroll.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// 0x80..0x9F of Windows-1252; the rest of the code page is Latin-1. The five unassigned bytes
// keep their C1 control value, as Windows itself maps them.
constexpr std::array<char16_t, 32> windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString decodeText(const QByteArray &bytes)
{
    // Stateless and checked with hasError, so any invalid UTF-8 in the file makes the whole text
    // fall back to the one-byte decoding below.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;

    // One character per byte, so the string is sized to the byte count and filled in place.
    text.resize(bytes.size());
    QChar *out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = (b >= 0x80 && b <= 0x9F) ? QChar(windows1252High[b - 0x80]) : QChar(b);
    }
    return text;
}

int floorDiv(int a, int b)
{
    const int q = a / b;
    // Rounds towards minus infinity where C++ division truncates: floorDiv(-7, 18) is -1, not 0.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

HelpScroll::HelpScroll(QString helpFile, int width, int height)
    : m_helpFile(std::move(helpFile))
    , m_width(width)
    , m_height(height)
    , m_offset(height)
{
}

bool HelpScroll::load()
{
    QFile file(m_helpFile);
    if (!file.open(QIODevice::ReadOnly)) {
        m_lines.clear();
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_lines.clear();
        return false;
    }
    m_lines = decodeLines(bytes);
    m_offset = m_height;
    return true;
}

bool HelpScroll::restartDue() const
{
    return !m_lines.isEmpty() && lineTop(lineCount()) < RestartAbove;
}

HelpScroll::Step HelpScroll::advance()
{
    Step step = Step::Scrolled;
    if (restartDue())
        step = load() ? Step::Restarted : Step::ReloadFailed;
    // The restart check comes before the step, so a restarted text moves at once and begins at
    // height - 1.
    --m_offset;
    return step;
}

HelpScroll::Range HelpScroll::visibleLines(int glyphHeight) const
{
    // Line i shows when top to top + glyphHeight overlaps 0 to height - 1. With offset 100, height
    // 277 and glyph 19, first is 1 and last is floor(176 / 18) = 9, whose top is 262.
    const int first = std::max(1, floorDiv(-m_offset - glyphHeight, LinePitch) + 1);
    const int last = std::min(lineCount(), floorDiv(m_height - m_offset - 1, LinePitch));
    return {first, last};
}

HelpScroll::Colour HelpScroll::colourAt(int top)
{
    if (top >= WhiteFrom)
        return {255, 255, 255};
    if (top < BlackBelow)
        return {0, 0, 0};
    // Blue already reaches 255 at top 25, so between the two edges only red and green change: top
    // 100 gives (109, 109, 255).
    const int r = std::min(255, int(std::lround(255.0 / 235.0 * top)));
    const int b = std::min(255, int(std::lround(255.0 / 25.0 * top)));
    return {r, r, b};
}

std::vector<HelpScroll::Band> HelpScroll::gradientBands(int h)
{
    std::vector<Band> bands;
    if (h <= 0)
        return bands;
    // Single precision on purpose: the blue is carried from band to band as it always was.
    float blue = 255.0f;
    // 1275 is 5 × 255: each band, five units on, lowers the blue by 1275 / h, so the blue reaches
    // 0 at the bottom.
    const float step = -1275.0f / float(h);
    for (int y = 0; y <= h; y += 5) {
        bands.push_back({y - 1, y + 5, std::clamp(int(std::lround(blue)), 0, 255)});
        blue += step;
    }
    return bands;
}

std::vector<int> HelpScroll::gradientRows(int rows, int unitsPerPixel)
{
    std::vector<int> blues(std::size_t(std::max(rows, 0)), 0);
    if (rows <= 0 || unitsPerPixel <= 0)
        return blues;
    for (const Band &band : gradientBands(rows * unitsPerPixel)) {
        // Row p is covered when its centre, (p + 1/2) pixels down, lies inside the band.
        const int firstRow = std::max(0, floorDiv(2 * band.top - unitsPerPixel, 2 * unitsPerPixel));
        const int lastRow = std::min(rows - 1, band.bottom / unitsPerPixel);
        for (int p = firstRow; p <= lastRow; ++p) {
            const int centreTwice = 2 * p * unitsPerPixel + unitsPerPixel;
            if (centreTwice >= 2 * band.top && centreTwice < 2 * band.bottom)
                blues[std::size_t(p)] = band.blue;
        }
    }
    return blues;
}

QStringList HelpScroll::decodeLines(const QByteArray &bytes)
{
    const QString text = decodeText(bytes);
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size && lines.size() < MaxLines; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        // CR LF counts as a single line end, so a file with Windows line ends gets no empty lines
        // between its lines.
        if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size && lines.size() < MaxLines)
        lines.append(text.mid(start));
    return lines;
}
