// Any bytes as the progress file: read, and when it reads, written and read back. The second read
// must give the same progress and the same text, or a save would change what was kept.
#include "learning/ProgressCsv.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void require(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz_progress_file: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // No copy: reading one byte past the input is then caught by AddressSanitizer.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto first = ProgressCsv::read(bytes);
    if (!first)
        return 0;
    for (const auto &[key, progress] : first->rows()) {
        require(progress.asked >= progress.right && progress.right >= 0, "more right than asked");
        require(progress.box >= NameProgress::firstBox && progress.box <= NameProgress::lastBox, "box out of range");
        require(progress.last.isValid(), "no date");
    }
    const QByteArray written = ProgressCsv::write(*first);
    require(written.startsWith(QByteArray(ProgressCsv::header) + '\n'), "written without its header");
    const auto second = ProgressCsv::read(written);
    require(second.has_value(), "the written progress does not read");
    require(*second == *first, "the written progress reads back differently");
    require(ProgressCsv::write(*second) == written, "writing it again gives other bytes");
    return 0;
}
