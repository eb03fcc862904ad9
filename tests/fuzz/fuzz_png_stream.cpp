// Any bytes as a PNG decoded small, row by row: never more than the part asked for, whatever
// the chunks claim, and never a read past the input.
#include "photos/PngStream.h"

#include <QBuffer>
#include <QByteArray>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void require(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz_png_stream: %s\n", what);
        std::abort();
    }
}

void decode(const QByteArray &bytes, QSize scaled, QRect clip)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QImage image = decodePngScaled(buffer, scaled, clip);
    require(image.isNull() || image.size() == clip.intersected(QRect(QPoint(0, 0), scaled)).size(),
            "a picture of another size than its clip");
}

// The pixels a PNG's header claims; 0 without one.
qint64 claimedPixels(const QByteArray &bytes)
{
    if (bytes.size() < 24)
        return 0;
    const auto be32 = [&](int at) {
        return qint64(quint32(quint8(bytes[at])) << 24 | quint32(quint8(bytes[at + 1])) << 16
                      | quint32(quint8(bytes[at + 2])) << 8 | quint32(quint8(bytes[at + 3])));
    };
    // Each side is at most 2^31 - 1 in a valid file; larger ones count as too large.
    return std::min<qint64>(be32(16), 1 << 30) * std::min<qint64>(be32(20), 1 << 30);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    // A larger picture takes the same paths as one of six megapixels (the first pass of a large
    // interlaced one included), only longer: under the sanitizers, past the time an input gets.
    const qint64 pixels = claimedPixels(bytes);
    if (pixels > 6'000'000)
        return 0;
    decode(bytes, QSize(48, 40), QRect(0, 0, 48, 40));
    if (pixels <= 1'000'000)
        decode(bytes, QSize(30, 90), QRect(3, 20, 24, 30));
    return 0;
}
