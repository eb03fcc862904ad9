// Any bytes at the start of a photo file: the header check must never read past them, and what
// it says must hold together, whether it has the whole file or only its start.
#include "photos/PhotoHeader.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void require(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz_photo_header: %s\n", what);
        std::abort();
    }
}

void check(QByteArrayView head, qint64 fileSize)
{
    const PhotoHeader::Header header = PhotoHeader::read(head, fileSize);
    require(!(header.needMore && header.damaged), "both wanting more and damaged");
    require(!header.needMore || (head.size() < fileSize && head.size() < PhotoHeader::headLimit),
            "more wanted where there is none");
    require(header.orientation >= 1 && header.orientation <= 8, "orientation out of range");
    require(header.coefficientBytes >= 0, "negative coefficient bytes");
    if (PhotoHeader::withinLimits(header)) {
        require(header.format != PhotoHeader::Format::Unknown, "an unknown format within limits");
        require(!header.size.isEmpty(), "an empty picture within limits");
        require(PhotoHeader::workingBytes(header) <= PhotoHeader::workingMemoryLimit, "over the memory limit");
        require(qint64(header.size.width()) * header.size.height() <= PhotoHeader::streamedPixelLimit,
                "over the pixel limit");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // No copy: a read past the input is caught by AddressSanitizer.
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    check(bytes, qint64(size));
    // The same bytes as the start of a longer file, and as a file that goes on past the limit.
    check(bytes, qint64(size) + 1000);
    check(bytes, PhotoHeader::headLimit * 4);
    return 0;
}
