#include "ui/FittedJpeg.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace FittedJpeg {

namespace {

constexpr long memoryLimit = 64L * 1024 * 1024;
// A progressive picture is decoded scan by scan; a few dozen is the most a camera or editor writes.
constexpr int scanLimit = 100;
// The most memory the rows filtered across may take while they wait to be filtered down: a few
// hundred kilobytes for a backdrop, as libjpeg's eighths bring it within twice the size wanted. A
// picture far out of proportion with its place (a long strip shrunk one way and widened the other)
// would need thousands of them; the toolkit's reader gets that one.
constexpr std::size_t largestRingBytes = 8 * 1024 * 1024;

struct Failure
{
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
};

[[noreturn]] void fail(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<Failure *>(info->err)->jump, 1);
}

void watchScans(j_common_ptr info)
{
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > scanLimit)
        fail(info);
}

// A filter along one axis: for each target pixel, the first source pixel it takes and the weight
// of each one it takes. Shrinking, a target pixel is the average of the source it covers (as the
// toolkit's smooth scaling does); enlarging, it lies between its two nearest source pixels.
struct Filter
{
    std::vector<int> first;
    std::vector<int> count;
    std::vector<float> weights; // `taps` a target pixel, unused ones zero
    int taps = 0;
};

Filter makeFilter(int sourceLength, int targetLength)
{
    Filter filter;
    const double ratio = double(sourceLength) / targetLength;
    filter.taps = int(std::ceil(ratio)) + 2;
    filter.first.resize(std::size_t(targetLength));
    filter.count.resize(std::size_t(targetLength));
    filter.weights.assign(std::size_t(targetLength) * std::size_t(filter.taps), 0.0f);
    for (int i = 0; i < targetLength; ++i) {
        double from = i * ratio;
        double to = (i + 1) * ratio;
        if (ratio < 1) {
            const double centre = (i + 0.5) * ratio;
            from = centre - 1;
            to = centre + 1;
        }
        const int first = std::clamp(int(std::floor(from)), 0, sourceLength - 1);
        const int last = std::clamp(int(std::ceil(to)) - 1, first, sourceLength - 1);
        float *weights = &filter.weights[std::size_t(i) * std::size_t(filter.taps)];
        double sum = 0;
        int count = 0;
        for (int j = first; j <= last && count < filter.taps; ++j, ++count) {
            const double w = ratio < 1 ? std::max(0.0, 1.0 - std::abs(j + 0.5 - (i + 0.5) * ratio))
                                       : std::max(0.0, std::min(to, j + 1.0) - std::max(from, double(j)));
            weights[count] = float(w);
            sum += w;
        }
        if (sum <= 0) {
            weights[0] = 1.0f;
            count = 1;
            sum = 1;
        }
        for (int k = 0; k < count; ++k)
            weights[k] = float(weights[k] / sum);
        filter.first[std::size_t(i)] = first;
        filter.count[std::size_t(i)] = count;
    }
    return filter;
}

// Rows filtered across, kept for as many source rows as a target row takes.
struct Rows
{
    const Filter &across;
    const Filter &down;
    int width;
    std::vector<JSAMPLE> source;   // one decoded row, four bytes a pixel
    std::vector<float> filtered;   // a ring of rows filtered across, three floats a pixel
    int ringSize;

    float *ringRow(int sourceRow) { return &filtered[std::size_t(sourceRow % ringSize) * std::size_t(width) * 3]; }

    void filterAcross(int sourceRow)
    {
        float *out = ringRow(sourceRow);
        for (int x = 0; x < width; ++x) {
            const float *w = &across.weights[std::size_t(x) * std::size_t(across.taps)];
            const JSAMPLE *p = &source[std::size_t(across.first[std::size_t(x)]) * 4];
            float b = 0, g = 0, r = 0;
            for (int k = 0; k < across.count[std::size_t(x)]; ++k, p += 4) {
                b += w[k] * p[0];
                g += w[k] * p[1];
                r += w[k] * p[2];
            }
            out[x * 3] = r;
            out[x * 3 + 1] = g;
            out[x * 3 + 2] = b;
        }
    }

    void filterDown(int targetRow, QRgb *line)
    {
        const float *w = &down.weights[std::size_t(targetRow) * std::size_t(down.taps)];
        const int first = down.first[std::size_t(targetRow)];
        const int count = down.count[std::size_t(targetRow)];
        const auto channel = [](float v) { return std::clamp(int(v + 0.5f), 0, 255); };
        for (int x = 0; x < width; ++x) {
            float r = 0, g = 0, b = 0;
            for (int k = 0; k < count; ++k) {
                const float *p = ringRow(first + k) + x * 3;
                r += w[k] * p[0];
                g += w[k] * p[1];
                b += w[k] * p[2];
            }
            line[x] = qRgb(channel(r), channel(g), channel(b));
        }
    }
};

// Both steps keep only plain data in their frame: libjpeg leaves it with a long jump on an error.
bool readHeader(jpeg_decompress_struct &info, Failure &failure, const QByteArray &file, QSize size)
{
    if (setjmp(failure.jump))
        return false;
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = memoryLimit;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(file.constData()), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&info, TRUE);
    if (qint64(info.image_width) * info.image_height > largestSourcePixels)
        return false;
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK)
        return false;
    // The smallest eighth still as large as wanted both ways; a picture smaller than that whole.
    unsigned eighths = 1;
    while (eighths < 8
           && (qint64(info.image_width) * eighths < qint64(size.width()) * 8
               || qint64(info.image_height) * eighths < qint64(size.height()) * 8))
        ++eighths;
    info.scale_num = eighths;
    info.scale_denom = 8;
    info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    jpeg_calc_output_dimensions(&info);
    return info.output_components == 4;
}

bool readRows(jpeg_decompress_struct &info, Failure &failure, Rows &rows, QImage &image)
{
    if (setjmp(failure.jump))
        return false;
    jpeg_start_decompress(&info);
    int read = 0; // source rows read and filtered across
    JSAMPROW row = rows.source.data();
    for (int y = 0; y < image.height(); ++y) {
        const int needed = rows.down.first[std::size_t(y)] + rows.down.count[std::size_t(y)];
        for (; read < needed; ++read) {
            if (jpeg_read_scanlines(&info, &row, 1) != 1)
                return false;
            rows.filterAcross(read);
        }
        rows.filterDown(y, reinterpret_cast<QRgb *>(image.scanLine(y)));
    }
    jpeg_abort_decompress(&info);
    return true;
}

} // namespace

QImage decode(const QByteArray &file, QSize size)
{
    if (size.isEmpty() || file.size() < 4 || !file.startsWith("\xFF\xD8"))
        return {};
    jpeg_decompress_struct info{};
    Failure failure;
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = fail;
    failure.manager.emit_message = [](j_common_ptr, int) {};
    failure.manager.output_message = [](j_common_ptr) {};

    jpeg_progress_mgr progress{};
    progress.progress_monitor = watchScans;
    info.progress = &progress;

    QImage image;
    bool ok = readHeader(info, failure, file, size);
    // Rows of three floats a pixel, as many as a target row takes (see makeFilter) and one more.
    const std::size_t ringBytes =
        ok ? (std::size_t(std::ceil(double(info.output_height) / size.height())) + 3) * std::size_t(size.width()) * 3 * sizeof(float)
           : 0;
    ok = ok && ringBytes <= largestRingBytes;
    if (ok) {
        const int sourceWidth = int(info.output_width);
        const int sourceHeight = int(info.output_height);
        const Filter across = makeFilter(sourceWidth, size.width());
        const Filter down = makeFilter(sourceHeight, size.height());
        Rows rows{across, down, size.width(), {}, {}, down.taps + 1};
        rows.source.resize(std::size_t(sourceWidth) * 4);
        rows.filtered.resize(std::size_t(rows.ringSize) * std::size_t(size.width()) * 3);
        image = QImage(size, QImage::Format_RGB32);
        ok = !image.isNull() && readRows(info, failure, rows, image);
    }
    jpeg_destroy_decompress(&info);
    if (!ok)
        return {};
    return image;
}

} // namespace FittedJpeg
