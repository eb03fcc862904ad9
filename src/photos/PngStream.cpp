#include "photos/PngStream.h"

#include "photos/PhotoHeader.h"

#include <QIODevice>

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <vector>

namespace {

// No chunk a photo needs is larger: libpng would otherwise allocate what any chunk claims.
constexpr png_alloc_size_t chunkLimit = 1024 * 1024;

void readData(png_structp png, png_bytep data, png_size_t length)
{
    auto *device = static_cast<QIODevice *>(png_get_io_ptr(png));
    if (device->read(reinterpret_cast<char *>(data), qint64(length)) != qint64(length))
        png_error(png, "cut short");
}

void quietWarning(png_structp, png_const_charp) {}

// What the row loop needs, allocated before libpng may jump out of it.
struct Scaling
{
    int sourceWidth = 0;
    int sourceHeight = 0;
    bool wholeInterlaced = false;  // every pass read into `whole` first
    QSize scaled;
    QRect clip;
    std::vector<png_byte> row;
    std::vector<png_byte> whole;
    std::vector<png_bytep> wholeRows;
    std::vector<int> columnOf;  // per source pixel of a row: its clip column, or -1 outside the clip
    std::vector<quint32> sums;  // r, g, b, a per clip column of the target row being filled
    std::vector<quint32> counts;
    int currentTarget = -1;
    QImage *out = nullptr;
};

void flushRow(Scaling &s, int targetRow)
{
    if (targetRow < s.clip.top() || targetRow > s.clip.bottom())
        return;
    auto *line = reinterpret_cast<quint32 *>(s.out->scanLine(targetRow - s.clip.top()));
    for (int i = 0; i < s.clip.width(); ++i) {
        const quint32 n = std::max<quint32>(1, s.counts[std::size_t(i)]);
        const quint32 *sum = &s.sums[std::size_t(i) * 4];
        line[i] = qRgba(int(sum[0] / n), int(sum[1] / n), int(sum[2] / n), int(sum[3] / n));
    }
    std::fill(s.sums.begin(), s.sums.end(), 0u);
    std::fill(s.counts.begin(), s.counts.end(), 0u);
}

// Adds source row y to the target row it falls in; false once past the clip.
bool addRow(Scaling &s, const png_byte *row, int y)
{
    const int target = int(qint64(y) * s.scaled.height() / s.sourceHeight);
    if (target != s.currentTarget) {
        if (s.currentTarget >= 0)
            flushRow(s, s.currentTarget);
        s.currentTarget = target;
        if (target > s.clip.bottom())
            return false;
    }
    if (target < s.clip.top())
        return true;
    for (int x = 0; x < s.sourceWidth; ++x) {
        const int column = s.columnOf[std::size_t(x)];
        if (column < 0)
            continue;
        const png_byte *pixel = &row[std::size_t(x) * 4];
        quint32 *sum = &s.sums[std::size_t(column) * 4];
        for (int c = 0; c < 4; ++c)
            sum[c] += pixel[c];
        ++s.counts[std::size_t(column)];
    }
    return true;
}

// Only plain data lives in this frame: libpng leaves it with a long jump on an error.
bool readRows(png_structp png, Scaling &s)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    if (s.wholeInterlaced) {
        png_read_image(png, s.wholeRows.data());
        for (int y = 0; y < s.sourceHeight; ++y)
            if (!addRow(s, s.wholeRows[std::size_t(y)], y))
                return true;
    } else {
        for (int y = 0; y < s.sourceHeight; ++y) {
            png_read_row(png, s.row.data(), nullptr);
            if (!addRow(s, s.row.data(), y))
                return true;
        }
    }
    if (s.currentTarget >= 0)
        flushRow(s, s.currentTarget);
    return true;
}

bool setUp(png_structp png, png_infop info, Scaling &s)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    const qint64 width = png_get_image_width(png, info);
    const qint64 height = png_get_image_height(png, info);
    if (width * height > PhotoHeader::streamedPixelLimit)
        return false;
    const bool interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    // A small interlaced picture is read whole, every pass; a large one from its first pass.
    s.wholeInterlaced = interlaced && width * height <= PhotoHeader::wholeDecodePixelLimit;
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    if (s.wholeInterlaced)
        png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != png_size_t(width) * 4)
        return false;
    const bool firstPassOnly = interlaced && !s.wholeInterlaced;
    s.sourceWidth = int(firstPassOnly ? (width + 7) / 8 : width);
    s.sourceHeight = int(firstPassOnly ? (height + 7) / 8 : height);
    return true;
}

} // namespace

QImage decodePngScaled(QIODevice &device, QSize scaledSize, QRect clip)
{
    clip = clip.intersected(QRect(QPoint(0, 0), scaledSize));
    if (clip.isEmpty())
        return {};
    png_byte signature[8];
    if (device.read(reinterpret_cast<char *>(signature), 8) != 8 || png_sig_cmp(signature, 0, 8) != 0)
        return {};

    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, quietWarning);
    if (!png)
        return {};
    png_infop info = png_create_info_struct(png);
    png_set_read_fn(png, &device, readData);
    png_set_sig_bytes(png, 8);
    png_set_chunk_malloc_max(png, chunkLimit);
    // Text, colour profiles and the like are skipped unread: libpng would allocate what each one
    // claims, and a photo's face needs none of them. Unknown chunks are skipped too.
    static const png_byte skipped[] = "tEXt\0zTXt\0iTXt\0iCCP\0sPLT\0eXIf\0pCAL\0sCAL\0hIST\0sBIT\0"
                                      "bKGD\0cHRM\0gAMA\0pHYs\0tIME\0oFFs\0sRGB";
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, skipped, int(sizeof(skipped) / 5));
    png_set_chunk_cache_max(png, 64);
    png_set_user_limits(png, 1000000, 1000000);

    Scaling s;
    bool ok = info && setUp(png, info, s);
    QImage image;
    // A picture smaller than asked for (the first pass of an interlaced one) is decoded at its
    // own size and scaled up afterwards.
    const double shrink = ok ? std::min({1.0, double(s.sourceWidth) / scaledSize.width(),
                                         double(s.sourceHeight) / scaledSize.height()})
                             : 1.0;
    if (ok) {
        const QSize inner(std::max(1, int(scaledSize.width() * shrink)), std::max(1, int(scaledSize.height() * shrink)));
        QRect innerClip(int(clip.left() * shrink), int(clip.top() * shrink), std::max(1, int(clip.width() * shrink)),
                        std::max(1, int(clip.height() * shrink)));
        s.scaled = inner;
        s.clip = innerClip.intersected(QRect(QPoint(0, 0), inner));
        image = QImage(s.clip.size(), QImage::Format_ARGB32);
        ok = !s.clip.isEmpty() && !image.isNull();
    }
    if (ok) {
        image.fill(Qt::white);
        s.out = &image;
        s.sums.assign(std::size_t(s.clip.width()) * 4, 0u);
        s.counts.assign(std::size_t(s.clip.width()), 0u);
        // Worked out once: a division a pixel would cost more than the rest of the row's work.
        s.columnOf.resize(std::size_t(s.sourceWidth));
        for (int x = 0; x < s.sourceWidth; ++x) {
            const int column = int(qint64(x) * s.scaled.width() / s.sourceWidth) - s.clip.left();
            s.columnOf[std::size_t(x)] = column >= 0 && column < s.clip.width() ? column : -1;
        }
        const std::size_t rowBytes = std::size_t(png_get_rowbytes(png, info));
        if (s.wholeInterlaced) {
            s.whole.resize(rowBytes * std::size_t(s.sourceHeight));
            for (int y = 0; y < s.sourceHeight; ++y)
                s.wholeRows.push_back(s.whole.data() + rowBytes * std::size_t(y));
        } else {
            s.row.resize(rowBytes);
        }
        ok = readRows(png, s);
    }
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (!ok)
        return {};
    if (image.size() != clip.size())
        image = image.scaled(clip.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}
