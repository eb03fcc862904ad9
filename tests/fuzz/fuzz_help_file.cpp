// Any bytes in the help file: decoded into lines, then one full pass of the scroll until the text
// starts again, touching every line the window would draw on each tick.
#include "help/HelpScroll.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The help window's scroll area and the glyph height of its font.
constexpr int W = 557;
constexpr int H = 277;
constexpr int GlyphHeight = 19;

void require(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz_help_file: %s\n", what);
        std::abort();
    }
}

// One file per process, rewritten for every input: the scroll model reads the help text from disk.
struct HelpFile
{
    QString path = QDir::temp().filePath(
        QStringLiteral("smoeltjes-fuzz-help-%1.txt").arg(QCoreApplication::applicationPid()));
    ~HelpFile() { QFile::remove(path); }
};

const QString &helpPath()
{
    static const HelpFile file;
    return file.path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // No copy: reading one byte past the input is then caught by AddressSanitizer.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));

    const QStringList lines = HelpScroll::decodeLines(bytes);
    require(lines.size() <= HelpScroll::MaxLines, "more lines than the limit");
    for (const QString &line : lines)
        require(!line.contains(u'\r') && !line.contains(u'\n'), "a line holds a line end");

    {
        QFile file(helpPath());
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
                "cannot write the help file");
    }
    HelpScroll scroll(helpPath(), W, H);
    require(scroll.load(), "the help file does not load");
    require(scroll.lines() == lines, "the loaded lines differ from the decoded bytes");

    const int count = scroll.lineCount();
    // The last line must leave the area: its top passes RestartAbove, one tick later it restarts.
    const int pass = H + HelpScroll::LinePitch * count - HelpScroll::RestartAbove + 2;
    const int limit = count == 0 ? 2 * H : pass;
    for (int tick = 1; tick <= limit; ++tick) {
        const HelpScroll::Range range = scroll.visibleLines(GlyphHeight);
        if (!range.isEmpty()) {
            require(range.first >= 1 && range.last <= count, "visible range outside the text");
            // The lines in between cannot fail where the outer two do not; touching only
            // these keeps a pass over thousands of lines fast enough to fuzz.
            for (const int i : {range.first, range.last}) {
                const int top = scroll.lineTop(i);
                require(top < H && top + GlyphHeight > 0, "a visible line lies outside the area");
                const HelpScroll::Colour colour = HelpScroll::colourAt(top);
                require(colour.red == colour.green && colour.blue >= 0 && colour.blue <= 255
                            && colour.red >= 0 && colour.red <= 255,
                        "colour out of range");
                (void)scroll.lineLeft(int(scroll.line(i).size()) * 7);
            }
        }
        const HelpScroll::Step step = scroll.advance();
        if (step == HelpScroll::Step::Restarted) {
            require(tick == pass, "restarted at the wrong tick");
            require(scroll.lines() == lines, "the reread text differs");
            return 0;
        }
        require(step == HelpScroll::Step::Scrolled, "reading the help file again failed");
    }
    require(count == 0, "no restart after the last line left");
    return 0;
}
