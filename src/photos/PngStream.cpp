#include "photos/PngStream.h"

#include <QFile>

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace {

struct Reader
{
    QFile *file = nullptr;
};

void readData(png_structp png, png_bytep data, png_size_t length)
{
    auto *reader = static_cast<Reader *>(png_get_io_ptr(png));
    if (reader->file->read(reinterpret_cast<char *>(data), qint64(length)) != qint64(length))
        png_error(png, "cut short");
}

void quietWarning(png_structp, png_const_charp) {}

// What the row loop needs, allocated before libpng may jump out of it.
struct Scaling
{
    int sourceWidth = 0;
    int sourceHeight = 0;
    int rowCount = 0;  // rows to read: all, or those of the first interlace pass
    QSize scaled;
    QRect clip;
    std::vector<png_byte> row;
    std::vector<quint32> sums;  // r, g, b, a per clip column of the target row being filled
    std::vector<quint32> counts;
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

// Only plain data lives in this frame: libpng leaves it with a long jump on an error.
bool readRows(png_structp png, Scaling &s)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    int currentTarget = -1;
    for (int y = 0; y < s.rowCount; ++y) {
        png_read_row(png, s.row.data(), nullptr);
        const int target = int(qint64(y) * s.scaled.height() / s.rowCount);
        if (target != currentTarget) {
            if (currentTarget >= 0)
                flushRow(s, currentTarget);
            currentTarget = target;
            if (target > s.clip.bottom())
                return true;
        }
        if (target < s.clip.top())
            continue;
        for (int x = 0; x < s.sourceWidth; ++x) {
            const int column = int(qint64(x) * s.scaled.width() / s.sourceWidth) - s.clip.left();
            if (column < 0 || column >= s.clip.width())
                continue;
            const png_byte *pixel = &s.row[std::size_t(x) * 4];
            quint32 *sum = &s.sums[std::size_t(column) * 4];
            for (int c = 0; c < 4; ++c)
                sum[c] += pixel[c];
            ++s.counts[std::size_t(column)];
        }
    }
    if (currentTarget >= 0)
        flushRow(s, currentTarget);
    return true;
}

bool setUp(png_structp png, png_infop info, Scaling &s)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    const int width = int(png_get_image_width(png, info));
    const int height = int(png_get_image_height(png, info));
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != png_size_t(width) * 4)
        return false;
    const bool interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    s.sourceWidth = interlaced ? (width + 7) / 8 : width;
    s.sourceHeight = height;
    s.rowCount = interlaced ? (height + 7) / 8 : height;
    s.row.resize(std::size_t(width) * 4);
    return true;
}

} // namespace

QImage decodePngScaled(const QString &path, QSize scaledSize, QRect clip)
{
    clip = clip.intersected(QRect(QPoint(0, 0), scaledSize));
    if (clip.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    png_byte signature[8];
    if (file.read(reinterpret_cast<char *>(signature), 8) != 8 || png_sig_cmp(signature, 0, 8) != 0)
        return {};

    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, quietWarning);
    if (!png)
        return {};
    png_infop info = png_create_info_struct(png);
    Reader reader{&file};
    png_set_read_fn(png, &reader, readData);
    png_set_sig_bytes(png, 8);

    Scaling scaling;
    QImage image(clip.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    scaling.scaled = scaledSize;
    scaling.clip = clip;
    scaling.sums.assign(std::size_t(clip.width()) * 4, 0u);
    scaling.counts.assign(std::size_t(clip.width()), 0u);
    scaling.out = &image;

    bool ok = info && !image.isNull() && setUp(png, info, scaling) && readRows(png, scaling);
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (!ok)
        return {};
    return image;
}
