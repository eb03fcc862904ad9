/*
 * Reads just enough of a picture file's first bytes to learn its format, size and EXIF orientation
 * without decoding it, and estimates the memory a decode would take. read trims the bytes to
 * headLimit and hands them to readAny, which picks a parser by the file's signature. Each parser
 * walks its format's header through the bounds-checked Bytes reader and ends in one of three
 * states: a size found, needMore when the bytes stop short of both the file's end and headLimit,
 * or damaged. withinLimits then weighs a header against per-format pixel limits and the estimate
 * from workingBytesAt.
 */
#include "photos/PhotoHeader.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

namespace PhotoHeader {

namespace {

// Bounds-checked reads from the bytes at hand.
struct Bytes
{
    QByteArrayView data;

    // True only when the whole range lies inside the bytes; the reads below index without
    // checking, so callers test has first.
    bool has(qint64 at, qint64 count) const { return at >= 0 && count >= 0 && at + count <= data.size(); }
    quint32 u8(qint64 at) const { return quint8(data[at]); }
    // Big-endian reads take the first byte as the highest, little-endian ones as the lowest: bytes
    // 01 02 read 0x0102 with be16 and 0x0201 with le16.
    quint32 be16(qint64 at) const { return u8(at) << 8 | u8(at + 1); }
    quint32 be32(qint64 at) const { return be16(at) << 16 | be16(at + 2); }
    quint32 le16(qint64 at) const { return u8(at) | u8(at + 1) << 8; }
    quint32 le24(qint64 at) const { return le16(at) | u8(at + 2) << 16; }
    quint32 le32(qint64 at) const { return le16(at) | le16(at + 2) << 16; }
    bool startsWith(qint64 at, QByteArrayView text) const
    {
        return has(at, text.size()) && data.sliced(at, text.size()) == text;
    }
};

// The bytes at hand end before the header does: more is needed, unless there is no more.
Header cutShort(Header header, QByteArrayView head, qint64 fileSize)
{
    // Example: 300 bytes at hand of a 5000-byte file, with headLimit above 300, asks for more; if
    // those 300 bytes are the whole file, or already headLimit long, the header can never be
    // completed and counts as damaged.
    if (head.size() < fileSize && head.size() < headLimit)
        header.needMore = true;
    else
        header.damaged = true;
    return header;
}

Header damaged(Header header)
{
    header.damaged = true;
    return header;
}

// The orientation tag of IFD0 in an EXIF block (the bytes after "Exif\0\0"); 1 when absent.
int exifOrientation(QByteArrayView tiff)
{
    const Bytes b{tiff};
    if (!b.has(0, 8))
        return 1;
    const bool little = b.startsWith(0, "II");
    if (!little && !b.startsWith(0, "MM"))
        return 1;
    const auto u16 = [&](qint64 at) { return little ? b.le16(at) : b.be16(at); };
    const auto u32 = [&](qint64 at) { return little ? b.le32(at) : b.be32(at); };
    // A TIFF header is the byte-order mark, the number 42, and the offset of IFD0 counted from the
    // start of these bytes.
    if (u16(2) != 42)
        return 1;
    const qint64 ifd = u32(4);
    if (!b.has(ifd, 2))
        return 1;
    const quint32 entries = u16(ifd);
    for (quint32 i = 0; i < entries; ++i) {
        // Each IFD entry is 12 bytes: tag, type, count and a four-byte value field. A SHORT value
        // fills that field's first two bytes, so u16 reads it at entry + 8 in either byte order.
        const qint64 entry = ifd + 2 + 12 * qint64(i);
        if (!b.has(entry, 12))
            return 1;
        constexpr quint32 orientationTag = 0x0112;
        constexpr quint32 shortType = 3;
        if (u16(entry) != orientationTag)
            continue;
        const quint32 value = u16(entry + 8);
        // The first orientation tag decides: a wrong type, a zero count or a value outside 1 to 8
        // gives 1 rather than a search of later entries.
        return u16(entry + 2) == shortType && u32(entry + 4) >= 1 && value >= 1 && value <= 8 ? int(value) : 1;
    }
    return 1;
}

struct Component
{
    int id = 0;
    int h = 1;
    int v = 1;
};

qint64 roundUp(qint64 value, qint64 step) { return (value + step - 1) / step * step; }

// libjpeg's whole-image coefficient store: 64 coefficients of two bytes a block, for every
// block of every channel, rounded up to whole sampling units.
qint64 coefficientBytes(QSize size, const std::array<Component, 4> &components, int count)
{
    int maxH = 1;
    int maxV = 1;
    for (int i = 0; i < count; ++i) {
        maxH = std::max(maxH, components[std::size_t(i)].h);
        maxV = std::max(maxV, components[std::size_t(i)].v);
    }
    qint64 bytes = 0;
    for (int i = 0; i < count; ++i) {
        const Component &c = components[std::size_t(i)];
        // Example: 4000x3000 in 4:2:0 (Y 2x2, Cb and Cr 1x1). For Y that is 500 by 375 blocks,
        // rounded to 500 by 376, times 128 bytes: 24,064,000. Each chroma channel is 250 by 188
        // blocks, 6,016,000. That makes 36,096,000 in all.
        const qint64 widthInBlocks = (qint64(size.width()) * c.h + maxH * 8 - 1) / (maxH * 8);
        const qint64 heightInBlocks = (qint64(size.height()) * c.v + maxV * 8 - 1) / (maxV * 8);
        bytes += roundUp(widthInBlocks, c.h) * roundUp(heightInBlocks, c.v) * 64 * 2;
    }
    return bytes;
}

Header readJpeg(QByteArrayView head, qint64 fileSize)
{
    Header header;
    header.format = Format::Jpeg;
    const Bytes b{head};
    std::array<Component, 4> components{};
    int componentCount = 0;
    bool frameSeen = false;
    bool progressive = false;
    bool exifSeen = false;
    // Reading starts after the SOI marker that readAny has already matched.
    qint64 at = 2;
    for (;;) {
        if (!b.has(at, 1))
            return cutShort(header, head, fileSize);
        if (b.u8(at) != 0xFF)
            return damaged(header);
        // Any number of fill bytes may stand before a marker.
        while (b.has(at, 1) && b.u8(at) == 0xFF)
            ++at;
        if (!b.has(at, 1))
            return cutShort(header, head, fileSize);
        const quint32 marker = b.u8(at++);
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;  // markers without a segment
        if (marker == 0x00 || marker == 0xD8 || marker == 0xD9)
            return damaged(header);
        if (!b.has(at, 2))
            return cutShort(header, head, fileSize);
        // The length counts its own two bytes but not the marker, so the content starts at at + 2
        // and the next marker at at + length.
        const qint64 length = b.be16(at);
        const qint64 segment = at + 2;
        const qint64 next = at + length;
        // Every segment must end inside the file and within headLimit; one that does not is
        // damaged, even when only its length is at hand.
        if (length < 2 || next > fileSize || next > headLimit)
            return damaged(header);

        // SOF markers run from C0 to CF apart from C4, C8 and CC, which are not frames. Other
        // segments are skipped unread, so they need not be wholly at hand.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        const bool scan = marker == 0xDA;
        const bool exif = marker == 0xE1 && !exifSeen;
        if ((frame || scan || exif) && !b.has(segment, length - 2))
            return cutShort(header, head, fileSize);

        if (frame) {
            // Baseline, extended and progressive, with Huffman or arithmetic coding, 8 bits a
            // sample: what libjpeg decodes. Lossless and hierarchical pictures are not.
            const bool known = marker == 0xC0 || marker == 0xC1 || marker == 0xC2 || marker == 0xC9 || marker == 0xCA;
            // Only one frame may appear, and its first byte, the sample precision, must be 8.
            if (frameSeen || !known || length < 8 || b.u8(segment) != 8)
                return damaged(header);
            frameSeen = true;
            progressive = marker == 0xC2 || marker == 0xCA;
            const int height = int(b.be16(segment + 1));
            const int width = int(b.be16(segment + 3));
            componentCount = int(b.u8(segment + 5));
            if (width == 0 || height == 0 || componentCount < 1 || componentCount > 4
                || length < 8 + 3 * componentCount)
                return damaged(header);
            for (int i = 0; i < componentCount; ++i) {
                Component &c = components[std::size_t(i)];
                // Each component spec is three bytes: id, the sampling factors with h in the high
                // nibble and v in the low, and a table number.
                const qint64 spec = segment + 6 + 3 * i;
                c.id = int(b.u8(spec));
                c.h = int(b.u8(spec + 1) >> 4);
                c.v = int(b.u8(spec + 1) & 0x0F);
                if (c.h < 1 || c.h > 4 || c.v < 1 || c.v > 4)
                    return damaged(header);
            }
            header.size = QSize(width, height);
        } else if (scan) {
            if (!frameSeen || length < 3)
                return damaged(header);
            const int inScan = int(b.u8(segment));
            if (inScan < 1 || inScan > componentCount || length < 6 + 2 * inScan)
                return damaged(header);
            // libjpeg keeps every coefficient when the picture comes in more than one scan.
            header.wholeImageBuffered = progressive || inScan < componentCount;
            if (header.wholeImageBuffered)
                header.coefficientBytes = coefficientBytes(header.size, components, componentCount);
            // The first SOS ends the header, since entropy-coded data follows it, so the walk
            // stops here.
            return header;
        } else if (exif && b.startsWith(segment, QByteArrayView("Exif\0\0", 6))) {
            // Only the first APP1 is read for orientation; the six-byte Exif prefix is dropped, so
            // offsets count from the TIFF header.
            exifSeen = true;
            header.orientation = exifOrientation(head.sliced(segment + 6, length - 2 - 6));
        }
        at = next;
    }
}

Header readPng(QByteArrayView head, qint64 fileSize)
{
    Header header;
    header.format = Format::Png;
    const Bytes b{head};
    // IHDR follows the eight-byte signature as four bytes of length, which must be 13, then the
    // type and 13 bytes of data; has(8, 21) reaches through that data.
    if (!b.has(8, 8 + 13))
        return cutShort(header, head, fileSize);
    if (b.be32(8) != 13 || !b.startsWith(12, "IHDR"))
        return damaged(header);
    const quint32 width = b.be32(16);
    const quint32 height = b.be32(20);
    const quint32 depth = b.u8(24);
    const quint32 colour = b.u8(25);
    const quint32 interlace = b.u8(28);
    bool depthFits = false;
    // Colour types 0 (grey), 2 (RGB), 3 (palette), 4 (grey with alpha) and 6 (RGBA) each allow
    // only their listed bit depths. The bytes at 26 and 27, compression and filter method, must be
    // zero.
    switch (colour) {
    case 0: depthFits = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16; break;
    case 3: depthFits = depth == 1 || depth == 2 || depth == 4 || depth == 8; break;
    case 2: case 4: case 6: depthFits = depth == 8 || depth == 16; break;
    default: break;
    }
    constexpr quint32 largest = 0x7FFFFFFF;
    if (width == 0 || height == 0 || width > largest || height > largest || !depthFits || b.u8(26) != 0
        || b.u8(27) != 0 || interlace > 1)
        return damaged(header);
    header.size = QSize(int(std::min<quint32>(width, 0x7FFFFFFF)), int(std::min<quint32>(height, 0x7FFFFFFF)));
    header.interlaced = interlace == 1;

    // Even a picture of one colour packs at most about a thousand to one: a header that promises
    // far more than its file could hold belongs to a file that was cut short.
    const qint64 smallestRows = qint64(height) * (1 + (qint64(width) + 7) / 8);
    // Example: 100000x100000 needs at least 100000 * 12501 = 1,250,100,000 bytes of rows, so a
    // file under 1,136,454 bytes with that header is damaged.
    if (fileSize < smallestRows / 1100)
        return damaged(header);

    // The chunks before the pixel data: libpng allocates each one's claimed length.
    qint64 at = 8 + 8 + 13 + 4;
    // Chunks start at 33, past the signature, IHDR and its CRC. Each chunk is length, type, data
    // and a four-byte CRC, hence next = at + 12 + length.
    for (;;) {
        if (!b.has(at, 8))
            return cutShort(header, head, fileSize);
        const qint64 length = b.be32(at);
        // Type bytes must be ASCII letters, which stops the walk at once on bytes that are no
        // chunk header.
        for (qint64 i = 4; i < 8; ++i) {
            const char c = head[at + i];
            if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
                return damaged(header);
        }
        // Reaching IDAT ends the walk with a good header; IHDR again, or IEND before any IDAT,
        // means a broken file.
        if (b.startsWith(at + 4, "IDAT"))
            return header;
        if (b.startsWith(at + 4, "IHDR") || b.startsWith(at + 4, "IEND"))
            return damaged(header);
        const qint64 next = at + 12 + length;
        // Every chunk before the pixel data must fit within headLimit and within the file.
        if (length > headLimit || next > headLimit || next > fileSize)
            return damaged(header);
        at = next;
    }
}

Header readGif(QByteArrayView head, qint64 fileSize)
{
    Header header;
    header.format = Format::Gif;
    const Bytes b{head};
    if (!b.has(0, 10))
        return cutShort(header, head, fileSize);
    // The logical screen width and height follow the six-byte signature as little-endian 16-bit
    // numbers.
    header.size = QSize(int(b.le16(6)), int(b.le16(8)));
    return header.size.isEmpty() ? damaged(header) : header;
}

Header readBmp(QByteArrayView head, qint64 fileSize)
{
    Header header;
    header.format = Format::Bmp;
    const Bytes b{head};
    if (!b.has(0, 30))
        return cutShort(header, head, fileSize);
    // The info header's own size, after the 14-byte file header, tells its kind: 12 is the core
    // header with 16-bit dimensions, 40 to 124 the later ones with signed 32-bit dimensions, and
    // any other size is damaged.
    const quint32 infoSize = b.le32(14);
    if (infoSize == 12) {
        header.size = QSize(int(b.le16(18)), int(b.le16(20)));
    } else if (infoSize >= 40 && infoSize <= 124) {
        const auto width = qint32(b.le32(18));
        const auto height = qint32(b.le32(22));
        // A negative height is a picture stored from the top down.
        if (width <= 0 || height == 0 || height == std::numeric_limits<qint32>::min())
            return damaged(header);
        header.size = QSize(width, std::abs(height));
    } else {
        return damaged(header);
    }
    return header.size.isEmpty() ? damaged(header) : header;
}

Header readWebP(QByteArrayView head, qint64 fileSize)
{
    Header header;
    header.format = Format::WebP;
    const Bytes b{head};
    if (!b.has(0, 30))
        return cutShort(header, head, fileSize);
    // After the 12-byte RIFF header the first chunk's type sits at 12, its size at 16 and its data
    // at 20. VP8 data starts with a three-byte frame tag and the start code 9D 01 2A, then 14-bit
    // width and height whose top two bits are a scale. VP8L has the byte 2F, then width and height
    // less one packed as 14 bits each. VP8X gives canvas width and height less one as 24-bit
    // numbers at 24 and 27.
    if (b.startsWith(12, "VP8 ") && b.u8(23) == 0x9D && b.u8(24) == 0x01 && b.u8(25) == 0x2A)
        header.size = QSize(int(b.le16(26) & 0x3FFF), int(b.le16(28) & 0x3FFF));
    else if (b.startsWith(12, "VP8L") && b.u8(20) == 0x2F)
        header.size = QSize(int(b.le32(21) & 0x3FFF) + 1, int((b.le32(21) >> 14) & 0x3FFF) + 1);
    else if (b.startsWith(12, "VP8X"))
        header.size = QSize(int(b.le24(24)) + 1, int(b.le24(27)) + 1);
    // Any other first chunk leaves the size empty, which counts as damaged.
    return header.size.isEmpty() ? damaged(header) : header;
}

// An ISO base media box: where its content starts and where the box ends.
struct Box
{
    QByteArrayView type;
    qint64 content = 0;
    qint64 end = 0;
};

// The box at `at`, inside a parent ending at `parentEnd`; nullopt when its header is not at
// hand or is wrong (`cut` tells which).
std::optional<Box> boxAt(const Bytes &b, qint64 at, qint64 parentEnd, bool &cut)
{
    cut = false;
    if (!b.has(at, 8)) {
        cut = true;
        return std::nullopt;
    }
    Box box;
    box.type = b.data.sliced(at + 4, 4);
    // A size of 1 means a 64-bit size follows the type; 0 means the box runs to its parent's end.
    qint64 size = b.be32(at);
    box.content = at + 8;
    if (size == 1) {
        if (!b.has(at + 8, 8)) {
            cut = true;
            return std::nullopt;
        }
        const quint64 large = quint64(b.be32(at + 8)) << 32 | b.be32(at + 12);
        // Sizes above half the qint64 range are refused, so at + size cannot overflow.
        if (large > quint64(std::numeric_limits<qint64>::max() / 2))
            return std::nullopt;
        size = qint64(large);
        box.content = at + 16;
    } else if (size == 0) {
        size = parentEnd - at;
    }
    box.end = at + size;
    // end before content catches a size too small for the box's own header, such as 4. These
    // errors leave cut false, so callers treat them as damage rather than a short read.
    if (box.end < box.content || box.end > parentEnd)
        return std::nullopt;
    return box;
}

// Whether the box holds `count` bytes of content, all of them at hand.
bool holds(const Bytes &b, const Box &box, qint64 count)
{
    return box.content + count <= box.end && b.has(box.content, count);
}

// The primary picture's size from the boxes of a HEIF file's meta box: its pitm item, the ispe
// property the ipma box gives that item, turned a quarter by its irot property.
QSize heifPrimarySize(const Bytes &b, const Box &meta)
{
    std::optional<quint32> primary;
    std::vector<QSize> propertySizes;    // by property index - 1; empty when no ispe
    std::vector<int> propertyTurns;      // irot quarter turns
    std::vector<std::pair<quint32, quint32>> associations;  // item, property index
    bool cut = false;
    // meta is a full box: four bytes of version and flags before its children.
    for (qint64 at = meta.content + 4; at < meta.end;) {
        const auto box = boxAt(b, at, meta.end, cut);
        if (!box)
            return {};
        // pitm is a full box too: a version byte and three flag bytes, then the item id.
        if (box->type == "pitm" && holds(b, *box, 1)) {
            // Version 0 gives the item as 16 bits, later versions as 32.
            const bool wide = b.u8(box->content) != 0;
            if (holds(b, *box, wide ? 8 : 6))
                primary = wide ? b.be32(box->content + 4) : b.be16(box->content + 4);
        } else if (box->type == "iprp") {
            for (qint64 inner = box->content; inner < box->end;) {
                const auto child = boxAt(b, inner, box->end, cut);
                if (!child)
                    return {};
                if (child->type == "ipco") {
                    for (qint64 p = child->content; p < child->end;) {
                        const auto property = boxAt(b, p, child->end, cut);
                        if (!property || propertySizes.size() > 4096)
                            return {};
                        QSize size;
                        int turn = 0;
                        // ispe is a full box with the width at +4 and the height at +8; the low
                        // two bits of irot count quarter turns.
                        if (property->type == "ispe" && holds(b, *property, 12))
                            size = QSize(int(std::min<quint32>(b.be32(property->content + 4), 0x7FFFFFFF)),
                                         int(std::min<quint32>(b.be32(property->content + 8), 0x7FFFFFFF)));
                        else if (property->type == "irot" && holds(b, *property, 1))
                            turn = int(b.u8(property->content) & 3);
                        // Every property in ipco gets an entry, left empty for types other than
                        // ispe and irot, so entry n - 1 matches the one-based index ipma uses.
                        propertySizes.push_back(size);
                        propertyTurns.push_back(turn);
                        p = property->end;
                    }
                } else if (child->type == "ipma" && holds(b, *child, 8)) {
                    const quint32 version = b.u8(child->content);
                    // Flag bit 0 makes each property index 16 bits; the top bit of an index marks
                    // the property essential and is masked off.
                    const bool wideIndex = b.u8(child->content + 3) & 1;
                    const quint32 entries = b.be32(child->content + 4);
                    qint64 e = child->content + 8;
                    for (quint32 i = 0; i < entries && e < child->end; ++i) {
                        const qint64 idBytes = version < 1 ? 2 : 4;
                        if (!b.has(e, idBytes + 1) || e + idBytes + 1 > child->end)
                            return {};
                        const quint32 item = version < 1 ? b.be16(e) : b.be32(e);
                        const quint32 count = b.u8(e + idBytes);
                        e += idBytes + 1;
                        const qint64 indexBytes = wideIndex ? 2 : 1;
                        if (!b.has(e, count * indexBytes) || e + count * indexBytes > child->end)
                            return {};
                        // Together with the 4096-property cap, this bounds the memory any file can
                        // make these vectors take.
                        if (associations.size() + count > 65536)
                            return {};
                        for (quint32 k = 0; k < count; ++k)
                            associations.emplace_back(item, wideIndex ? b.be16(e + k * 2) & 0x7FFF : b.u8(e + k) & 0x7F);
                        e += count * indexBytes;
                    }
                }
                inner = child->end;
            }
        }
        at = box->end;
    }
    if (!primary)
        return {};
    QSize size;
    int turn = 0;
    // Associations are read in order: the last non-empty ispe of the primary item sets the size,
    // and the largest irot turn is kept. Index 0 means no property.
    for (const auto &[item, index] : associations) {
        if (item != *primary || index == 0 || index > propertySizes.size())
            continue;
        if (!propertySizes[index - 1].isEmpty())
            size = propertySizes[index - 1];
        turn = std::max(turn, propertyTurns[index - 1]);
    }
    // Example: ispe 4032x3024 with irot 1 or 3 gives 3024x4032, while irot 2 leaves it as it is.
    return turn % 2 == 1 ? size.transposed() : size;
}

// A HEIF file starts with a file type box naming one of the HEIF brands; its meta box, which
// cameras write before the picture data, tells the size.
Header readHeif(QByteArrayView head, qint64 fileSize)
{
    Header header;
    const Bytes b{head};
    const qint64 typeSize = b.be32(0);
    // A box that cannot be ftyp, or lacks a HEIF brand, gives a plain header of format Unknown,
    // neither damaged nor needing more.
    if (typeSize < 16 || typeSize > 4096 || typeSize % 4 != 0)
        return header;
    if (!b.has(0, typeSize))
        return cutShort(header, head, fileSize);
    static constexpr std::array<QByteArrayView, 8> brands = {"heic", "heix", "heim", "heis",
                                                             "hevc", "hevx", "mif1", "msf1"};
    bool heif = false;
    // Brands are the major brand at 8 and the compatible brands from 16 on; the minor version at
    // 12 is skipped.
    for (qint64 at = 8; at + 4 <= typeSize && !heif; at += 4)
        heif = at != 12 && std::find(brands.begin(), brands.end(), head.sliced(at, 4)) != brands.end();
    if (!heif)
        return header;
    header.format = Format::Heif;

    // Top-level boxes are walked from the end of ftyp; the meta box must start and end before
    // min(fileSize, headLimit).
    const qint64 end = std::min(fileSize, headLimit);
    for (qint64 at = typeSize;;) {
        if (at >= end)
            return damaged(header);
        bool cut = false;
        // A box running past the bytes at hand is followed only up to the file's end.
        const auto box = boxAt(b, at, std::max<qint64>(fileSize, head.size()), cut);
        if (!box)
            return cut ? cutShort(header, head, fileSize) : damaged(header);
        if (box->type == "meta") {
            if (box->end > end)
                return damaged(header);
            // The whole meta box must be at hand before its children are read, as heifPrimarySize
            // treats any box it cannot read as a failure.
            if (!b.has(box->content, box->end - box->content))
                return cutShort(header, head, fileSize);
            header.size = heifPrimarySize(b, *box);
            return header.size.isEmpty() ? damaged(header) : header;
        }
        at = box->end;
    }
}

} // namespace

Header readAny(QByteArrayView head, qint64 fileSize)
{
    const Bytes b{head};
    // Twelve bytes tell every format here apart; WebP needs RIFF at 0 and WEBP at 8.
    if (!b.has(0, 12))
        return cutShort(Header{}, head, fileSize);
    if (b.startsWith(0, "\xFF\xD8"))
        return readJpeg(head, fileSize);
    if (b.startsWith(0, "\x89PNG\r\n\x1A\n"))
        return readPng(head, fileSize);
    if (b.startsWith(0, "GIF87a") || b.startsWith(0, "GIF89a"))
        return readGif(head, fileSize);
    if (b.startsWith(0, "BM"))
        return readBmp(head, fileSize);
    if (b.startsWith(0, "RIFF") && b.startsWith(8, "WEBP"))
        return readWebP(head, fileSize);
    // ftyp at 4 marks any ISO base media file; readHeif checks its brands.
    if (b.startsWith(4, "ftyp"))
        return readHeif(head, fileSize);
    // Any other signature gives a default header of format Unknown.
    return {};
}

static qint64 workingBytesAt(const Header &header, QSize size)
{
    const qint64 pixels = qint64(size.width()) * size.height();
    switch (header.format) {
    case Format::Jpeg:
        // Line by line: a band of sixteen rows of every channel, twice.
        return header.wholeImageBuffered ? header.coefficientBytes : qint64(size.width()) * 4 * 16 * 2;
    case Format::Png:
        // One row as read, widened to 16-bit RGBA, and the row before it.
        return qint64(size.width()) * 8 * 2;
    case Format::Gif:
    case Format::Bmp:
    case Format::WebP:
        // These formats are decoded whole, at four bytes a pixel.
        return pixels * 4;
    case Format::Heif:
        // The decoded planes (4:2:0) and the picture turned into RGB.
        return pixels * 3 / 2 + pixels * 3;
    case Format::Unknown:
        break;
    }
    return 0;
}

Header read(QByteArrayView head, qint64 fileSize)
{
    // Trimming first gives every parser at most headLimit bytes, whatever the caller passes;
    // fileSize is kept for the HEIF file-size check in withinLimits.
    Header header = readAny(head.first(std::min<qint64>(head.size(), headLimit)), fileSize);
    header.fileSize = fileSize;
    return header;
}

QSize uprightSize(const Header &header)
{
    // EXIF orientations 5 to 8 include a quarter turn, so width and height swap.
    return header.orientation >= 5 ? header.size.transposed() : header.size;
}

qint64 workingBytes(const Header &header)
{
    return workingBytesAt(header, header.size);
}

bool withinLimits(const Header &header, QSize size)
{
    // The limits are applied to `size`, not header.size. Damaged or incomplete headers and empty
    // sizes fail at once, as does format Unknown below.
    if (size.isEmpty() || header.damaged || header.needMore)
        return false;
    const qint64 pixels = qint64(size.width()) * size.height();
    qint64 pixelLimit = 0;
    switch (header.format) {
    // JPEG takes the lower of its two pixel limits when libjpeg must keep the whole coefficient
    // store, the same rule the JPEG decoder applies in readHeader.
    case Format::Jpeg: pixelLimit = header.wholeImageBuffered ? bufferedPixelLimit : streamedPixelLimit; break;
    case Format::Png: pixelLimit = streamedPixelLimit; break;
    case Format::Gif:
    case Format::Bmp:
    case Format::WebP: pixelLimit = wholeDecodePixelLimit; break;
    case Format::Heif: pixelLimit = bufferedPixelLimit; break;
    case Format::Unknown: return false;
    }
    if (header.format == Format::Heif && header.fileSize > heifFileLimit)
        return false;
    // Both the pixel count and the working-memory estimate for this size must fit.
    return pixels <= pixelLimit && workingBytesAt(header, size) <= workingMemoryLimit;
}

} // namespace PhotoHeader
