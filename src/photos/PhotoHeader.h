#pragma once

#include <QByteArrayView>
#include <QSize>

// What a photo file's first bytes say about it, read without decoding anything: its format, its
// size, and what decoding it would cost. Lengths in the header are checked before they are
// trusted, so no header can make the reader allocate, seek or wait more than the bytes it has.
namespace PhotoHeader {

enum class Format { Unknown, Jpeg, Png, Gif, Bmp, WebP, Heif };

// The header is looked for in at most this many bytes from the start of the file.
inline constexpr qint64 headLimit = 1024 * 1024;

struct Header
{
    Format format = Format::Unknown;
    // Not enough bytes yet: ask again with more of the file (up to headLimit).
    bool needMore = false;
    // A header that cannot be right, or a kind of the format no decoder here reads.
    bool damaged = false;
    // As stored, before any EXIF turn (HEIF: as shown, its irot turn applied).
    QSize size;

    // JPEG: libjpeg keeps the coefficients of the whole picture (a progressive picture, or one
    // whose first scan does not hold every channel), however small it is decoded.
    bool wholeImageBuffered = false;
    qint64 coefficientBytes = 0;
    // EXIF orientation, 1 to 8; 1 (as stored) when the file says nothing usable.
    int orientation = 1;

    // PNG: the picture's rows are stored in seven passes.
    bool interlaced = false;

    qint64 fileSize = 0;
};

// `head` is the start of a file of `fileSize` bytes.
Header read(QByteArrayView head, qint64 fileSize);

// The size once turned upright by the EXIF orientation.
QSize uprightSize(const Header &header);

// Limits on what a decode may cost: a picture whose header asks for more is too large.
// Pictures decoded a row at a time (a PNG, a JPEG stored line by line) at their shown size.
inline constexpr qint64 streamedPixelLimit = 100'000'000;
// Pictures a decoder holds whole (GIF, BMP, WebP).
inline constexpr qint64 wholeDecodePixelLimit = 4'000'000;
// A progressive or multi-scan JPEG, and a HEIF photo, decoded whole: a 24-megapixel camera's.
inline constexpr qint64 bufferedPixelLimit = 24'000'000;
// libheif reads a HEIF file whole.
inline constexpr qint64 heifFileLimit = 64LL * 1024 * 1024;
// The memory a single decode may hold at once.
inline constexpr qint64 workingMemoryLimit = 150LL * 1024 * 1024;

// The memory decoding the picture takes at most; 0 when the header does not tell.
qint64 workingBytes(const Header &header);
// Whether the header's picture can be decoded within the limits above; `size` stands for the
// header's own, for a decoder that finds it out for itself.
bool withinLimits(const Header &header, QSize size);
inline bool withinLimits(const Header &header) { return withinLimits(header, header.size); }

} // namespace PhotoHeader
