// Any bytes as a picture in the game's own folder decoded straight to the size it is shown at: no
// read past them, no picture of another size than asked for, and bounded work for any header.
#include "ui/FittedJpeg.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(const QByteArray &bytes, QSize size)
{
    const QImage image = FittedJpeg::decode(bytes, size);
    if (!image.isNull() && image.size() != size) {
        std::fprintf(stderr, "fuzz_fitted_jpeg: %dx%d asked for, %dx%d given\n", size.width(), size.height(),
                     image.width(), image.height());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    // Shrunk both ways, squeezed one way and widened the other, and to a single pixel.
    check(bytes, QSize(40, 30));
    check(bytes, QSize(200, 3));
    check(bytes, QSize(1, 1));
    return 0;
}
