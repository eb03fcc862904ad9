// Any bytes as a photo's file name: the name shown and the name said, and the way back from
// the name the program holds to the bytes that open the file.
#include "photos/FileNames.h"
#include "game/ShownName.h"
#include "photos/PhotoName.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void require(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz_photo_name: %s\n", what);
        std::abort();
    }
}

bool hasControl(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString held = FileNames::fromBytes(bytes);
    require(FileNames::toBytes(held) == bytes, "the file's bytes do not come back");

    const QString fileName = FileNames::shown(held);
    const QString name = PhotoName::fromFileName(fileName);
    const QString spoken = PhotoName::spokenFromFileName(fileName);
    require(name.isEmpty() == spoken.isEmpty(), "a name without anything to say, or the other way round");
    require(!hasControl(name) && !hasControl(spoken), "a control character in a name");
    require(name == name.trimmed() && spoken == spoken.trimmed(), "spaces around a name");
    const QString shown = shownName(name);
    require(shown.size() <= shownNameLength, "a shown name longer than its room");
    return 0;
}
