// Any bytes as a JPEG on its way to a face's place: header check, libjpeg at its smallest
// useful scale, the EXIF turn, the face finder on a small copy, the cut around the head. A picture
// comes out at the place's size or not at all.
#include "photos/FaceFinder.h"
#include "photos/PhotoHeader.h"
#include "photos/PhotoPicture.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void require(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz_jpeg_picture: %s\n", what);
        std::abort();
    }
}

} // namespace

// The face detector unpacks its weights on first use, seconds under the sanitizers: done before the
// inputs' time limit applies.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    QImage blank(64, 64, QImage::Format_Grayscale8);
    blank.fill(0);
    (void)FaceFinder::findHead(blank);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    // The other formats have fuzzers of their own or are Qt's.
    if (PhotoHeader::read(bytes, bytes.size()).format != PhotoHeader::Format::Jpeg)
        return 0;
    for (const QSize place : {QSize(133, 126), QSize(20, 61)}) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        const QImage shown = PhotoPicture::decode(buffer, bytes.size(), place);
        require(shown.isNull() || shown.size() == place, "a picture of another size than its place");
    }
    return 0;
}
