// Any bytes in the score file: read into ten entries, every display line built, written and read
// back. The second read must give the same list, or a save would change what the player saw.
#include "scores/ScoreFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void require(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz_score_file: %s\n", what);
        std::abort();
    }
}

bool isControl(QChar c)
{
    return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // No copy: reading one byte past the input is then caught by AddressSanitizer.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));

    TopTien first;
    ScoreFile::parseInto(bytes, first);
    for (const ScoreEntry &entry : first) {
        require(entry.score >= 0 && entry.bord >= 0, "negative number read");
        for (const QChar c : entry.naam)
            require(!isControl(c), "control character in a name");
    }

    const QStringList lines = ScoreFile::displayLines(first);
    require(lines.size() == 10, "not ten display lines");
    for (int slot = 1; slot <= 10; ++slot) {
        const QString &line = lines[slot - 1];
        const ScoreEntry &entry = first[std::size_t(slot - 1)];
        require(line.startsWith(QString::number(slot) + u'.'), "display line without its slot");
        require(line.contains(entry.naam), "display line without its name");
        require(line.endsWith(QStringLiteral("  %1    %2").arg(entry.score).arg(entry.bord)),
                "display line without its points and board");
    }

    const QByteArray written = ScoreFile::serialize(first);
    require(written.count('\n') == 10 && written.count("\r\n") == 10, "written file is not ten CR LF lines");

    TopTien second;
    ScoreFile::parseInto(written, second);
    require(second == first, "the written list reads back differently");
    require(ScoreFile::serialize(second) == written, "writing the list again gives other bytes");
    return 0;
}
