/*
 * Decodes a JPEG from a QIODevice with libjpeg, reading through a source manager that refills a 64
 * KiB buffer from the device, and turning each libjpeg error into a long jump back to the step
 * that armed it. decode sets up the error, source and progress managers, then runs create,
 * readHeader and readLines in that order. Each step arms failure.jump itself before calling into
 * libjpeg, since a jump may only land in a frame still running. readHeader picks the scale and
 * output colours, decode allocates the image at the output size, and readLines fills it row by
 * row.
 */
#include "photos/JpegPicture.h"

#include "photos/PhotoHeader.h"

#include <QIODevice>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace JpegPicture {

namespace {

constexpr std::size_t bufferSize = 64 * 1024;
// A margin over the largest coefficient store for libjpeg's own tables and row buffers.
constexpr long memoryLimit = long(PhotoHeader::workingMemoryLimit + 16 * 1024 * 1024);

struct Source
{
    // Each manager is the first member of its struct, so the pointer libjpeg holds (info->src,
    // info->err, info->progress) can be cast back to the whole struct.
    jpeg_source_mgr manager{};
    QIODevice *device = nullptr;
    std::vector<JOCTET> buffer;
};

struct Failure
{
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
};

struct Progress
{
    jpeg_progress_mgr manager{};
};

void initSource(j_decompress_ptr) {}
void termSource(j_decompress_ptr) {}

const JOCTET endOfImage[2] = {0xFF, JPEG_EOI};

boolean fillInput(j_decompress_ptr info)
{
    auto *source = reinterpret_cast<Source *>(info->src);
    const qint64 got = source->device->read(reinterpret_cast<char *>(source->buffer.data()), qint64(source->buffer.size()));
    if (got <= 0) {
        // A file cut short ends as if it ended properly: what was read is shown.
        source->manager.next_input_byte = endOfImage;
        source->manager.bytes_in_buffer = 2;
        return TRUE;
    }
    source->manager.next_input_byte = source->buffer.data();
    source->manager.bytes_in_buffer = std::size_t(got);
    return TRUE;
}

void skipInput(j_decompress_ptr info, long count)
{
    auto *source = reinterpret_cast<Source *>(info->src);
    // Skips whole buffers by refilling. At the end of input each refill yields the two-byte EOI,
    // so a skip past the file's end still ends, counting down two bytes a refill.
    while (count > long(source->manager.bytes_in_buffer)) {
        count -= long(source->manager.bytes_in_buffer);
        fillInput(info);
    }
    if (count > 0) {
        source->manager.next_input_byte += count;
        source->manager.bytes_in_buffer -= std::size_t(count);
    }
}

[[noreturn]] void fail(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<Failure *>(info->err)->jump, 1);
}

// Warnings and trace messages are dropped, and decode also silences output_message, so libjpeg
// prints nothing.
void quiet(j_common_ptr, int) {}

void watchScans(j_common_ptr info)
{
    const auto *decompress = reinterpret_cast<j_decompress_ptr>(info);
    // libjpeg calls this as it works; a file with more than scanLimit scans is aborted through
    // fail.
    if (decompress->input_scan_number > scanLimit)
        fail(info);
}

bool create(jpeg_decompress_struct &info, Failure &failure)
{
    if (setjmp(failure.jump))
        return false;
    jpeg_create_decompress(&info);
    // Set right after creation, so every later allocation for the picture is bounded by it.
    info.mem->max_memory_to_use = memoryLimit;
    return true;
}

// Both steps keep only plain data in their frame: libjpeg leaves it with a long jump on an error.
bool readHeader(jpeg_decompress_struct &info, Failure &failure, QSize atLeast)
{
    if (setjmp(failure.jump))
        return false;
    jpeg_read_header(&info, TRUE);
    const qint64 pixels = qint64(info.image_width) * info.image_height;
    // Progressive files, and files whose first scan lacks some components, make libjpeg keep every
    // coefficient, so they are held to bufferedPixelLimit instead.
    const bool buffered = info.progressive_mode || info.comps_in_scan < info.num_components;
    if (pixels > (buffered ? PhotoHeader::bufferedPixelLimit : PhotoHeader::streamedPixelLimit))
        return false;
    int denominator = 8;
    // Starts at an eighth and halves while the output would fall below atLeast. Example: 4000x3000
    // with atLeast 1000x750: 4000 < 8000, so a quarter is tried; 4000 and 3000 are not below 4000
    // and 3000, so it stays at a quarter, giving 1000x750.
    while (denominator > 1
           && (qint64(info.image_width) < qint64(atLeast.width()) * denominator
               || qint64(info.image_height) < qint64(atLeast.height()) * denominator))
        denominator /= 2;
    info.scale_num = 1;
    info.scale_denom = unsigned(denominator);
    info.dct_method = JDCT_ISLOW;
    switch (info.jpeg_color_space) {
    case JCS_GRAYSCALE: info.out_color_space = JCS_GRAYSCALE; break;
    case JCS_CMYK:
    case JCS_YCCK: info.out_color_space = JCS_CMYK; break;
    // Four bytes a pixel in the byte order QImage::Format_RGB32 uses on this platform, so rows go
    // straight into the image.
    default: info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB; break;
    }
    jpeg_calc_output_dimensions(&info);
    return true;
}

bool readLines(jpeg_decompress_struct &info, Failure &failure, QImage &image, std::vector<JOCTET> &cmykRow)
{
    if (setjmp(failure.jump))
        return false;
    jpeg_start_decompress(&info);
    // The image was sized from jpeg_calc_output_dimensions; rows are written only when the started
    // decode gives the same size.
    if (int(info.output_width) != image.width() || int(info.output_height) != image.height())
        return false;
    const bool cmyk = info.out_color_space == JCS_CMYK;
    while (info.output_scanline < info.output_height) {
        const int y = int(info.output_scanline);
        JSAMPROW row = cmyk ? cmykRow.data() : image.scanLine(y);
        if (jpeg_read_scanlines(&info, &row, 1) != 1)
            return false;
        if (cmyk) {
            // Adobe's programs store CMYK inverted, and they write nearly all CMYK JPEGs.
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const JOCTET *p = &cmykRow[std::size_t(x) * 4];
                const int k = p[3];
                // Example: the bytes 255, 0, 0, 255 give red with the Adobe marker (255*255/255,
                // 0, 0), and black without it, since 255 - k is 0.
                line[x] = info.saw_Adobe_marker ? qRgb(p[0] * k / 255, p[1] * k / 255, p[2] * k / 255)
                                                : qRgb((255 - p[0]) * (255 - k) / 255, (255 - p[1]) * (255 - k) / 255,
                                                       (255 - p[2]) * (255 - k) / 255);
            }
        }
    }
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace

QImage decode(QIODevice &device, QSize atLeast)
{
    if (atLeast.isEmpty())
        return {};
    jpeg_decompress_struct info{};
    Failure failure;
    info.err = jpeg_std_error(&failure.manager);
    // error_exit must not return to libjpeg, so fail jumps back to whichever step armed
    // failure.jump.
    failure.manager.error_exit = fail;
    failure.manager.emit_message = quiet;
    failure.manager.output_message = [](j_common_ptr) {};
    if (!create(info, failure))
        return {};

    Source source;
    source.device = &device;
    source.buffer.resize(bufferSize);
    source.manager.init_source = initSource;
    source.manager.fill_input_buffer = fillInput;
    source.manager.skip_input_data = skipInput;
    source.manager.resync_to_restart = jpeg_resync_to_restart;
    source.manager.term_source = termSource;
    info.src = &source.manager;
    Progress progress;
    progress.manager.progress_monitor = watchScans;
    info.progress = &progress.manager;

    QImage image;
    std::vector<JOCTET> cmykRow;
    bool ok = readHeader(info, failure, atLeast);
    if (ok) {
        const QImage::Format format =
            info.out_color_space == JCS_GRAYSCALE ? QImage::Format_Grayscale8 : QImage::Format_RGB32;
        image = QImage(int(info.output_width), int(info.output_height), format);
        if (info.out_color_space == JCS_CMYK)
            cmykRow.resize(std::size_t(info.output_width) * 4);
        ok = !image.isNull() && readLines(info, failure, image, cmykRow);
    }
    // Reached on every path once create succeeded, whether or not decoding worked.
    jpeg_destroy_decompress(&info);
    if (!ok)
        return {};
    return image;
}

} // namespace JpegPicture
