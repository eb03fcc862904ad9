/*
 * Builds small image files byte by byte and checks what PhotoHeader reads from their first bytes:
 * format, size, orientation, whether a decoder would buffer the whole image, and whether the
 * header is damaged or needs more bytes. Helpers write big- and little-endian integers, JPEG
 * segments, frame and scan headers, an Exif block, PNG chunks and HEIF boxes, with PNG checksums
 * left zero. readWhole passes the whole buffer as the file's size, while the needMore tests pass
 * fewer bytes than the size they give. withinLimits is checked against sizes on both sides of each
 * format's bound.
 */
#include "photos/PhotoHeader.h"

#include <QDir>
#include <QFile>
#include <QTest>

using PhotoHeader::Format;
using PhotoHeader::Header;

namespace {

// Each value is cut down to one char, so only its low byte counts.
QByteArray raw(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int v : values)
        bytes.append(char(v));
    return bytes;
}

// Most significant byte first: be16(0x1234) gives 0x12 then 0x34, and be32 joins the upper and
// lower halves the same way.
QByteArray be16(int v) { return raw({v >> 8, v & 0xFF}); }
QByteArray be32(quint32 v) { return be16(int(v >> 16)) + be16(int(v & 0xFFFF)); }
// Least significant byte first: le16(300) gives 44 then 1, since 300 is 1 times 256 plus 44.
QByteArray le16(int v) { return raw({v & 0xFF, v >> 8}); }
QByteArray le32(quint32 v) { return le16(int(v & 0xFFFF)) + le16(int(v >> 16)); }

// The length counts its own two bytes but not the marker, so four bytes of data give a length of
// 6.
QByteArray segment(int marker, const QByteArray &data)
{
    return raw({0xFF, marker}) + be16(int(data.size()) + 2) + data;
}

// Height is written before width, then the component count and three bytes per component.
QByteArray frame(int marker, int width, int height, int components, int precision = 8)
{
    QByteArray data = QByteArray(1, char(precision)) + be16(height) + be16(width) + char(components);
    for (int c = 1; c <= components; ++c)
        data += raw({c, c == 1 ? 0x22 : 0x11, 0});
    return segment(marker, data);
}

QByteArray scan(int components)
{
    QByteArray data(1, char(components));
    for (int c = 1; c <= components; ++c)
        data += raw({c, 0});
    return segment(0xDA, data + QByteArray("\x00\x3f\x00", 3));
}

// An inFirstScan below components makes a first scan that covers only some of the channels.
QByteArray jpeg(const QByteArray &beforeFrame, int marker, QSize size, int components, int inFirstScan)
{
    return QByteArray("\xff\xd8", 2) + beforeFrame + frame(marker, size.width(), size.height(), components)
        + scan(inFirstScan) + QByteArray(64, '\0') + QByteArray("\xff\xd9", 2);
}

// One directory entry holds the orientation with the given entry type; the order argument decides
// how every integer in the block is written, and the whole block comes to 36 bytes.
QByteArray exif(const QByteArray &order, int orientation, int entryType = 3)
{
    const bool little = order == "II";
    const auto u16 = [&](int v) { return little ? le16(v) : be16(v); };
    const auto u32 = [&](quint32 v) { return little ? le32(v) : be32(v); };
    const QByteArray tiff = order + u16(42) + u32(8) + u16(1) + u16(0x0112) + u16(entryType) + u32(1) + u16(orientation)
        + u16(0) + u32(0);
    return segment(0xE1, QByteArray("Exif\0\0", 6) + tiff);
}

// Signature, a 13-byte IHDR with the given size, depth and colour type, and a zero checksum: 33
// bytes in all.
QByteArray pngHeader(quint32 width, quint32 height, int depth, int colour)
{
    QByteArray ihdr = be32(width) + be32(height) + char(depth) + char(colour) + QByteArray(3, '\0');
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + ihdr + be32(0);
}

// Length, type, data and a zero checksum, so 12 bytes more than its data.
QByteArray pngChunk(const char *type, const QByteArray &data) { return be32(quint32(data.size())) + type + data + be32(0); }

// A box's size counts its 8-byte header; fullBox puts four zero bytes before the content.
QByteArray box(const char *type, const QByteArray &content) { return be32(quint32(content.size() + 8)) + type + content; }
QByteArray fullBox(const char *type, const QByteArray &content) { return box(type, QByteArray(4, '\0') + content); }

// A HEIF file's start: item 1 is the primary picture, with an ispe of `size` and a quarter
// turn when `turned`, then `afterMeta` bytes of picture data.
QByteArray heif(QSize size, bool turned, const QByteArray &brand = "heic")
{
    // The brand is named twice; the video row passes isom here.
    const QByteArray ftyp = box("ftyp", brand + be32(0) + brand);
    QByteArray properties = fullBox("ispe", be32(quint32(size.width())) + be32(quint32(size.height())));
    properties += box("irot", QByteArray(1, char(turned ? 1 : 0)));
    const QByteArray ipma = fullBox("ipma", be32(1) + be16(1) + char(2) + char(0x81) + char(0x02));
    const QByteArray meta = fullBox("meta", fullBox("pitm", be16(1)) + box("iprp", box("ipco", properties) + ipma));
    return ftyp + meta + box("mdat", QByteArray(32, '\x55'));
}

// The buffer's own length is given as the file size, so there is nothing more to ask for.
Header readWhole(const QByteArray &bytes) { return PhotoHeader::read(bytes, bytes.size()); }

} // namespace

class TestPhotoHeader : public QObject
{
    Q_OBJECT

private slots:
    void theHeaderTellsFormatAndSize_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("format");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("buffered");
        const QSize photo(4000, 3000);
        QTest::newRow("baseline JPEG") << jpeg({}, 0xC0, photo, 3, 3) << int(Format::Jpeg) << photo << false;
        // Progressive frames and first scans holding one channel of three are expected to need the
        // whole image buffered; baseline with every channel in one scan, and grey, are not.
        QTest::newRow("progressive JPEG") << jpeg({}, 0xC2, photo, 3, 1) << int(Format::Jpeg) << photo << true;
        QTest::newRow("fill bytes before the frame")
            << jpeg(QByteArray("\xff\xff\xff", 3), 0xC2, photo, 3, 1) << int(Format::Jpeg) << photo << true;
        QTest::newRow("first scan of one channel of three")
            << jpeg({}, 0xC0, photo, 3, 1) << int(Format::Jpeg) << photo << true;
        QTest::newRow("grey, one scan") << jpeg({}, 0xC0, photo, 1, 1) << int(Format::Jpeg) << photo << false;
        QTest::newRow("PNG") << pngHeader(640, 480, 8, 6) + pngChunk("IDAT", "xx") << int(Format::Png) << QSize(640, 480)
                             << false;
        QTest::newRow("GIF") << QByteArray("GIF89a") + le16(300) + le16(200) + QByteArray(8, '\0') << int(Format::Gif)
                             << QSize(300, 200) << false;
        // The height is stored as minus 480, which the row expects read back as 480.
        QTest::newRow("BMP stored top down")
            << QByteArray("BM") + QByteArray(12, '\0') + le32(40) + le32(640) + le32(quint32(-480)) + QByteArray(8, '\0')
            << int(Format::Bmp) << QSize(640, 480) << false;
        // The packed value holds 99 in its low bits and 199 shifted up by 14; the row expects 100
        // by 200, one more than each.
        QTest::newRow("WebP lossless")
            << QByteArray("RIFF") + le32(100) + "WEBPVP8L" + le32(50) + char(0x2F) + le32((99) | (199 << 14))
                   + QByteArray(8, '\0')
            << int(Format::WebP) << QSize(100, 200) << false;
        QTest::newRow("HEIF") << heif(QSize(4032, 3024), false) << int(Format::Heif) << QSize(4032, 3024) << false;
        // The irot box swaps the width and height reported.
        QTest::newRow("HEIF turned a quarter") << heif(QSize(4032, 3024), true) << int(Format::Heif)
                                               << QSize(3024, 4032) << false;
        // The same boxes under brand isom are not taken as HEIF.
        QTest::newRow("an MP4 video") << heif(QSize(640, 480), false, "isom") << int(Format::Unknown) << QSize()
                                      << false;
        QTest::newRow("a letter") << QByteArray("Lieve oma, bedankt voor het cadeau!") << int(Format::Unknown) << QSize()
                                  << false;
    }

    void theHeaderTellsFormatAndSize()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, format);
        QFETCH(QSize, size);
        QFETCH(bool, buffered);
        const Header header = readWhole(bytes);
        QCOMPARE(int(header.format), format);
        QCOMPARE(header.size, size);
        QCOMPARE(header.wholeImageBuffered, buffered);
        QVERIFY(!header.needMore);
        QCOMPARE(header.damaged, false);
    }

    void anExifTurnIsRead_data()
    {
        QTest::addColumn<QByteArray>("app1");
        QTest::addColumn<int>("orientation");
        QTest::newRow("Intel order") << exif("II", 6) << 6;
        QTest::newRow("Motorola order") << exif("MM", 8) << 8;
        // 9 is beyond the orientations accepted, and entry type 2 in place of 3 is not read as a
        // number; both fall back to 1.
        QTest::newRow("out of range") << exif("MM", 9) << 1;
        QTest::newRow("not a number") << exif("II", 6, 2) << 1;
        // The first 20 bytes keep the byte order, the offset and the entry count but cut off the
        // entry itself.
        QTest::newRow("directory past the block") << exif("II", 6).left(20) << 1;
    }

    void anExifTurnIsRead()
    {
        QFETCH(QByteArray, app1);
        QFETCH(int, orientation);
        QByteArray block = app1;
        // A block cut short keeps a length that fits it.
        block.replace(2, 2, be16(int(block.size()) - 2));
        const Header header = readWhole(jpeg(block, 0xC0, QSize(300, 400), 3, 3));
        QCOMPARE(header.orientation, orientation);
        // Orientations 5 and above turn a quarter, so 300 by 400 reads upright as 400 by 300 for 6
        // and 8.
        QCOMPARE(PhotoHeader::uprightSize(header), orientation >= 5 ? QSize(400, 300) : QSize(300, 400));
    }

    // The files that froze or blew up the game are refused from their first bytes.
    void theReproducersAreRefusedFromTheirHeaders_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("damaged");
        // Only the PNG with the oversized chunk is damaged; the others read as whole headers and
        // are refused by withinLimits alone.
        QTest::newRow("PNG whose second chunk claims 2 GB") << "png-second-chunk-2gb.png" << true;
        QTest::newRow("PNG bomb of 400 megapixels") << "png-bomb-20000.png" << false;
        QTest::newRow("multi-scan JPEG of 400 megapixels") << "jpeg-multiscan-20000.jpg" << false;
        QTest::newRow("progressive JPEG behind a fill byte") << "jpeg-progressive-fill-byte.jpg" << false;
    }

    void theReproducersAreRefusedFromTheirHeaders()
    {
        QFETCH(QString, file);
        QFETCH(bool, damaged);
        QFile reproducer(QStringLiteral(SMOELTJES_REPRODUCERS_DIR "/") + file);
        QVERIFY(reproducer.open(QIODevice::ReadOnly));
        const Header header = readWhole(reproducer.readAll());
        QCOMPARE(header.damaged, damaged);
        QVERIFY(!PhotoHeader::withinLimits(header));
    }

    void limitsFollowWhatEachDecoderHolds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("within");
        // The rows pin the bounds: progressive JPEG between 24 and 30 megapixels, line-by-line
        // JPEG between 64 megapixels and about 4.2 gigapixels, GIF between 4 and 5 megapixels, and
        // HEIF refused at 48.
        QTest::newRow("progressive 24 megapixels") << jpeg({}, 0xC2, QSize(6000, 4000), 3, 1) << true;
        QTest::newRow("progressive 30 megapixels") << jpeg({}, 0xC2, QSize(6000, 5000), 3, 1) << false;
        QTest::newRow("line by line 64 megapixels") << jpeg({}, 0xC0, QSize(8000, 8000), 3, 3) << true;
        QTest::newRow("line by line 4 gigapixels") << jpeg({}, 0xC0, QSize(65000, 65000), 3, 3) << false;
        QTest::newRow("PNG 20 million pixels wide")
            << pngHeader(20'000'000, 10, 8, 2) + pngChunk("IDAT", QByteArray(30000, '\0')) << false;
        QTest::newRow("GIF of 4 megapixels") << QByteArray("GIF89a") + le16(2000) + le16(2000) + QByteArray(8, '\0')
                                            << true;
        QTest::newRow("GIF of 5 megapixels") << QByteArray("GIF89a") + le16(2500) + le16(2000) + QByteArray(8, '\0')
                                            << false;
        QTest::newRow("HEIF of 48 megapixels") << heif(QSize(8064, 6048), false) << false;
    }

    void limitsFollowWhatEachDecoderHolds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, within);
        QCOMPARE(PhotoHeader::withinLimits(readWhole(bytes)), within);
    }

    // Only as much of the file is read as its header needs, and never more than the limit.
    void aHeaderBeyondTheBytesAtHandAsksForMoreUpToTheLimit()
    {
        // Each segment is 65004 bytes, so the frame starts at byte 130010 of the file.
        const QByteArray preview = segment(0xE2, QByteArray(65000, 'p'));
        const QByteArray file = jpeg(preview + preview, 0xC0, QSize(800, 600), 3, 3);
        // The first 64 KiB end inside the second segment and the file is longer, so more is asked
        // for.
        QVERIFY(PhotoHeader::read(file.left(64 * 1024), file.size()).needMore);
        QCOMPARE(PhotoHeader::read(file, file.size()).size, QSize(800, 600));
        // With 70000 bytes and a stated file size of 70000 nothing more can come, so this cut is
        // damaged, not needMore.
        const Header cut = PhotoHeader::read(file.left(70000), 70000);
        QVERIFY(cut.damaged && !cut.needMore);

        // Segments of a megabyte and more before the frame: no photo header is that long.
        QByteArray long_;
        // 17 segments of 65004 bytes make 1,105,068 bytes, past 1,048,576; 16 would still fit.
        for (int i = 0; i < 17; ++i)
            long_ += preview;
        const QByteArray tooLong = jpeg(long_, 0xC0, QSize(800, 600), 3, 3);
        QVERIFY(PhotoHeader::read(tooLong, tooLong.size()).damaged);
        // A PNG whose chunks before the pixels run past a megabyte, and one whose file is shorter
        // than a chunk claims.
        QByteArray bigText = pngHeader(10, 10, 8, 2);
        for (int i = 0; i < 17; ++i)
            bigText += pngChunk("tEXt", QByteArray(65000, 't'));
        // Each tEXt chunk is 65012 bytes and the given size adds the 13-byte IDAT chunk, so the
        // whole file is at hand and only the length before the pixels makes it damaged.
        QVERIFY(PhotoHeader::read(bigText + pngChunk("IDAT", "x"), bigText.size() + 13).damaged);
        // A tEXt chunk that claims 5000 bytes with only 100 behind it.
        const QByteArray claims = pngHeader(10, 10, 8, 2) + be32(5000) + "tEXt" + QByteArray(100, 't');
        QVERIFY(readWhole(claims).damaged);
    }

    void damagedHeadersAreSaidToBe_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("JPEG of width 0") << jpeg({}, 0xC0, QSize(0, 100), 3, 3);
        QTest::newRow("lossless JPEG") << jpeg({}, 0xC3, QSize(100, 100), 3, 3);
        QTest::newRow("12-bit JPEG") << QByteArray("\xff\xd8", 2) + frame(0xC1, 100, 100, 3, 12) + scan(3);
        QTest::newRow("a scan before the frame") << QByteArray("\xff\xd8", 2) + scan(1) + QByteArray(20, '\0');
        QTest::newRow("JPEG ending in its header") << QByteArray("\xff\xd8\xff\xd9", 4) + QByteArray(20, '\0');
        QTest::newRow("PNG colour type 5") << pngHeader(10, 10, 8, 5) + pngChunk("IDAT", "x");
        QTest::newRow("PNG without IHDR first") << QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IDAT", QByteArray(30, 'x'));
        QTest::newRow("HEIF without a primary picture")
            << box("ftyp", QByteArray("heic") + be32(0) + "mif1") + fullBox("meta", box("iprp", {})) + QByteArray(16, '\0');
        QTest::newRow("BMP of no size") << QByteArray("BM") + QByteArray(12, '\0') + le32(40) + le32(0) + le32(0)
                                                + QByteArray(8, '\0');
    }

    void damagedHeadersAreSaidToBe()
    {
        QFETCH(QByteArray, bytes);
        const Header header = readWhole(bytes);
        QVERIFY(header.damaged);
        // A damaged header is never within limits, whatever size it gives.
        QVERIFY(!PhotoHeader::withinLimits(header));
    }
};

// Needs no widgets, so only a core application is created.
QTEST_GUILESS_MAIN(TestPhotoHeader)
#include "test_photo_header.moc"
