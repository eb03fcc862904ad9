/*
 * Decodes a HEIF photo through the dynamically loaded libheif: a reader feeds libheif from the
 * QIODevice, a unique_ptr deleter returns each libheif object to its own free function, and decode
 * checks the size limits from the header before decoding an upright 8-bit picture, then scales it
 * down to just cover the size asked.
 */
#include "photos/HeifPicture.h"

#include "photos/HeifLibrary.h"
#include "photos/PhotoHeader.h"

#include <QIODevice>

#include <memory>

namespace HeifPicture {

namespace {

struct Reading
{
    QIODevice *device = nullptr;
    qint64 size = 0;
};

Reading &reading(void *data) { return *static_cast<Reading *>(data); }

// libheif's reader, version 1: position, read, seek and wait-for-size callbacks, each reaching the
// device and file size through the Reading passed as user data.
const heif_reader deviceReader = {
    1,
    [](void *data) -> int64_t { return reading(data).device->pos(); },
    [](void *target, size_t size, void *data) -> int {
        // A short read returns -1, the failure code.
        return reading(data).device->read(static_cast<char *>(target), qint64(size)) == qint64(size) ? 0 : -1;
    },
    [](int64_t position, void *data) -> int {
        return position >= 0 && position <= reading(data).size && reading(data).device->seek(position) ? 0 : -1;
    },
    [](int64_t target, void *data) {
        // The whole file is at hand, so a size within it counts as reached and one past it as
        // beyond the end.
        return target > reading(data).size ? heif_reader_grow_status_size_beyond_eof
                                           : heif_reader_grow_status_size_reached;
    },
};

struct Freed
{
    // Reached only after decode has had a non-null table, and get() returns that same table every
    // time.
    void operator()(heif_context *c) const { HeifLibrary::get()->contextFree(c); }
    void operator()(heif_image_handle *h) const { HeifLibrary::get()->handleRelease(h); }
    void operator()(heif_image *i) const { HeifLibrary::get()->imageRelease(i); }
    void operator()(heif_decoding_options *o) const { HeifLibrary::get()->optionsFree(o); }
};

template<typename T>
using Owned = std::unique_ptr<T, Freed>;

} // namespace

QImage decode(QIODevice &device, qint64 fileSize, QSize atLeast)
{
    if (atLeast.isEmpty() || fileSize > PhotoHeader::heifFileLimit)
        return {};
    const HeifLibrary *heif = HeifLibrary::get();
    if (!heif)
        return {};
    Owned<heif_context> context(heif->contextAlloc());
    if (!context)
        return {};
    // Both sides of a 24-megapixel picture stay under this; so do those of its tiles.
    heif->setMaximumImageSizeLimit(context.get(), 16384);
    // One thread: the game goes on meanwhile, and every thread holds a tile of its own.
    heif->setMaxDecodingThreads(context.get(), 1);
    Reading source{&device, fileSize};
    if (heif->readFromReader(context.get(), &deviceReader, &source, nullptr).code != heif_error_Ok)
        return {};
    heif_image_handle *handleRaw = nullptr;
    if (heif->primaryImageHandle(context.get(), &handleRaw).code != heif_error_Ok)
        return {};
    Owned<heif_image_handle> handle(handleRaw);
    const QSize size(heif->handleWidth(handle.get()), heif->handleHeight(handle.get()));
    PhotoHeader::Header header;
    header.format = PhotoHeader::Format::Heif;
    header.fileSize = fileSize;
    // The sides are checked before any pixel is decoded, so a picture over the limits costs only
    // the header read.
    if (!PhotoHeader::withinLimits(header, size))
        return {};

    Owned<heif_decoding_options> options(heif->optionsAlloc());
    if (!options)
        return {};
    // 0 applies the file's rotation and mirroring, so the picture comes out upright.
    options->ignore_transformations = 0;
    options->convert_hdr_to_8bit = 1;
    heif_image *imageRaw = nullptr;
    if (heif->decodeImage(handle.get(), &imageRaw, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, options.get()).code
        != heif_error_Ok)
        return {};
    Owned<heif_image> image(imageRaw);
    int stride = 0;
    const uint8_t *pixels = heif->planeReadonly(image.get(), heif_channel_interleaved, &stride);
    const QSize decoded(heif->imageWidth(image.get(), heif_channel_interleaved),
                        heif->imageHeight(image.get(), heif_channel_interleaved));
    // An interleaved RGBA pixel takes four bytes, so a stride below width times 4 cannot hold a
    // row.
    if (!pixels || decoded.isEmpty() || stride < decoded.width() * 4)
        return {};
    // Read in place (a 32-bit format Qt scales without a converted copy), then scaled into a
    // picture of its own before libheif's is released.
    const QImage full(pixels, decoded.width(), decoded.height(), stride, QImage::Format_RGBX8888);
    // Covers atLeast on both sides without enlarging: 4000x3000 asked for 800x800 gives 1066x800,
    // the width by integer division 800*4000/3000.
    const QSize target = decoded.scaled(atLeast, Qt::KeepAspectRatioByExpanding).boundedTo(decoded);
    return full.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
}

} // namespace HeifPicture
