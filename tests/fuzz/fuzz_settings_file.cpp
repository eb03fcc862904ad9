// Any bytes in the settings file: read into the player's choices, written and read back. The
// second read must give the same choices, and only the game's own keys are ever written.
#include "game/PlaySettings.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void require(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz_settings_file: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const PlaySettings first = PlaySettingsStore::parse(bytes);
    const QByteArray written = PlaySettingsStore::serialize(first);
    require(written.count('\n') == 4 && written.startsWith("[General]\n"), "written file is not the four lines");
    require(PlaySettingsStore::parse(written) == first, "the written choices read back differently");
    return 0;
}
