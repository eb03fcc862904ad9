#include "photos/PhotoPicture.h"
#include "photos/PhotoSet.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <QElapsedTimer>

#include <libheif/heif.h>
#include <png.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using Reason = PhotoSet::Reason;
using Problem = std::optional<PhotoSet::Reason>;
Q_DECLARE_METATYPE(Problem)

namespace {

// Under AddressSanitizer freed memory is held in quarantine and the face finder runs unoptimised,
// so peak memory and time say nothing about the decoder there: the normal build measures them.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool measuresResources = false;
#else
constexpr bool measuresResources = true;
#endif

const QSize place(133, 126);  // a face place on an ordinary screen

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray pngBytes(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "png");
    return bytes;
}

// A HEIF file as a phone writes it: HEVC, with the turn that shows it upright in its irot box.
bool writeHeic(const QString &path, const QImage &stored, heif_orientation turn)
{
    const QImage rgb = stored.convertToFormat(QImage::Format_RGB888);
    heif_context *context = heif_context_alloc();
    heif_encoder *encoder = nullptr;
    heif_image *image = nullptr;
    bool ok = heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code == heif_error_Ok
        && heif_image_create(rgb.width(), rgb.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image).code
            == heif_error_Ok
        && heif_image_add_plane(image, heif_channel_interleaved, rgb.width(), rgb.height(), 8).code == heif_error_Ok;
    if (ok) {
        int stride = 0;
        uint8_t *plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
        for (int y = 0; y < rgb.height(); ++y)
            std::memcpy(plane + y * stride, rgb.constScanLine(y), std::size_t(rgb.width()) * 3);
        heif_encoder_set_lossy_quality(encoder, 90);
        heif_encoding_options *options = heif_encoding_options_alloc();
        options->image_orientation = turn;
        ok = heif_context_encode_image(context, image, encoder, options, nullptr).code == heif_error_Ok
            && heif_context_write_to_file(context, QFile::encodeName(path).constData()).code == heif_error_Ok;
        heif_encoding_options_free(options);
    }
    if (image)
        heif_image_release(image);
    if (encoder)
        heif_encoder_release(encoder);
    heif_context_free(context);
    return ok;
}

QByteArray jpegBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(95);
    writer.write(image);
    return bytes;
}

// A camera's photo: the picture as stored, with an EXIF block that says how to turn it upright.
QByteArray withOrientation(const QByteArray &jpeg, int orientation)
{
    QByteArray tiff = QByteArray::fromHex("4d4d002a00000008" "0001" "011200030000000100000000" "00000000");
    tiff[19] = char(orientation);
    QByteArray app1 = QByteArray::fromHex("ffe1");
    const int length = 2 + 6 + int(tiff.size());
    app1.append(char(length >> 8)).append(char(length & 0xff)).append("Exif\0\0", 6).append(tiff);
    return jpeg.left(2) + app1 + jpeg.mid(2);
}

// A portrait as it should be seen: a red band on the upper left, a yellow one on the upper right,
// blue below.
QImage uprightPortrait()
{
    QImage image(300, 450, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter painter(&image);
    painter.fillRect(0, 0, 150, 150, Qt::red);
    painter.fillRect(150, 0, 150, 150, Qt::yellow);
    return image;
}

bool near(QRgb pixel, QColor colour)
{
    return std::abs(qRed(pixel) - colour.red()) < 60 && std::abs(qGreen(pixel) - colour.green()) < 60
        && std::abs(qBlue(pixel) - colour.blue()) < 60;
}

// A PNG of width x height written a row at a time (it is never in memory whole): red on the left
// half, blue on the right, a green band over the top fifth.
void writeLargePng(const QString &path, int width, int height, bool interlaced)
{
    std::FILE *file = std::fopen(QFile::encodeName(path).constData(), "wb");
    QVERIFY(file);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const int passes = interlaced ? png_set_interlace_handling(png) : 1;
    std::vector<png_byte> green(std::size_t(width) * 3), halves(std::size_t(width) * 3);
    for (int x = 0; x < width; ++x) {
        green[std::size_t(x) * 3 + 1] = 255;
        halves[std::size_t(x) * 3 + (x < width / 2 ? 0 : 2)] = 255;
    }
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < height; ++y)
            png_write_row(png, y < height / 5 ? green.data() : halves.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

qint64 peakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

} // namespace

class TestPhotoPicture : public QObject
{
    Q_OBJECT

private slots:
    void aCameraPhotoIsShownUpright_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QImage>("stored");
        const QImage upright = uprightPortrait();
        QTest::newRow("1 as stored") << 1 << upright;
        QTest::newRow("2 mirrored") << 2 << upright.mirrored(true, false);
        QTest::newRow("3 upside down") << 3 << upright.transformed(QTransform().rotate(180));
        QTest::newRow("4 flipped") << 4 << upright.mirrored(false, true);
        QTest::newRow("5 mirrored over its diagonal") << 5 << upright.transformed(QTransform().rotate(90)).mirrored(true, false);
        QTest::newRow("6 turned a quarter left") << 6 << upright.transformed(QTransform().rotate(-90));
        QTest::newRow("7 mirrored over its other diagonal")
            << 7 << upright.transformed(QTransform().rotate(90)).mirrored(false, true);
        QTest::newRow("8 turned a quarter right") << 8 << upright.transformed(QTransform().rotate(90));
    }

    void aCameraPhotoIsShownUpright()
    {
        QFETCH(int, orientation);
        QFETCH(QImage, stored);
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("Oma.jpg"));
        writeBytes(path, withOrientation(jpegBytes(stored), orientation));
        QVERIFY(PhotoPicture::isUsable(path));

        const QImage shown = PhotoPicture::load(path, place);
        QCOMPARE(shown.size(), place);
        // The portrait is taller than the place: its upper part is shown, red left, yellow right.
        QVERIFY2(near(shown.pixel(10, 5), Qt::red), qPrintable(QColor(shown.pixel(10, 5)).name()));
        QVERIFY2(near(shown.pixel(122, 5), Qt::yellow), qPrintable(QColor(shown.pixel(122, 5)).name()));
        QVERIFY(near(shown.pixel(66, 120), Qt::blue));
    }

    void damagedFilesAreLeftOutAndNeverStopTheGame_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Problem>("problem");
        QImage small(200, 200, QImage::Format_RGB32);
        small.fill(Qt::green);
        const QByteArray jpeg = jpegBytes(small);
        QTest::newRow("empty") << "Leeg.jpg" << QByteArray() << Problem(Reason::Empty);
        QTest::newRow("text named .jpg") << "Brief.jpg" << QByteArray("Lieve oma, bedankt voor het cadeau!\n")
                                         << Problem(Reason::Unreadable);
        QTest::newRow("JPEG cut inside its header") << "Kop.jpg" << jpeg.left(300) << Problem(Reason::Damaged);
        QTest::newRow("truncated JPEG") << "Half.jpg" << jpeg.left(jpeg.size() / 2) << Problem();
        QTest::newRow("huge PNG that is only a header")
            << "Reus.png"
            << QByteArray::fromHex("89504e470d0a1a0a0000000d4948445200002710000027100802000000352cf570")
            << Problem(Reason::Damaged);
        QTest::newRow("PNG named .jpg") << "Verkeerd.jpg" << pngBytes(QSize(120, 80)) << Problem();
    }

    void damagedFilesAreLeftOutAndNeverStopTheGame()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, bytes);
        QFETCH(Problem, problem);
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(fileName);
        writeBytes(path, bytes);
        QCOMPARE(PhotoPicture::problem(path), problem);
        const QImage shown = PhotoPicture::load(path, place);
        QCOMPARE(shown.isNull(), problem.has_value());
        QVERIFY(shown.isNull() || shown.size() == place);
    }

    // A BMP is decoded whole however small it is shown: more than four megapixels are not
    // taken. A JPEG is taken, line by line or progressive.
    void whatEachDecoderHoldsBoundsThePicturesTaken()
    {
        QTemporaryDir dir;
        const QDir folder(dir.path());
        QImage big(2100, 2000, QImage::Format_RGB888);
        big.fill(Qt::gray);
        QVERIFY(big.save(folder.filePath(QStringLiteral("Groot.bmp")), "bmp"));
        QImageWriter progressive(folder.filePath(QStringLiteral("Laagjes.jpg")), "jpeg");
        progressive.setProgressiveScanWrite(true);
        QVERIFY(progressive.write(big));
        QVERIFY(big.save(folder.filePath(QStringLiteral("Regels.jpg")), "jpeg"));

        QCOMPARE(PhotoPicture::problem(folder.filePath(QStringLiteral("Groot.bmp"))), Problem(Reason::TooLarge));
        QVERIFY(PhotoPicture::load(folder.filePath(QStringLiteral("Groot.bmp")), place).isNull());
        for (const char *name : {"Laagjes.jpg", "Regels.jpg"}) {
            QVERIFY2(PhotoPicture::isUsable(folder.filePath(QLatin1String(name))), name);
            QCOMPARE(PhotoPicture::load(folder.filePath(QLatin1String(name)), place).size(), place);
        }
    }

    // A camera's progressive JPEG of 24 megapixels: libjpeg keeps all its coefficients, and
    // nothing more is held than they take.
    void aProgressiveJpegOf24MegapixelsIsRead()
    {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("Camera.jpg"));
        {
            QImage photo(6000, 4000, QImage::Format_RGB32);
            photo.fill(Qt::blue);
            QPainter(&photo).fillRect(0, 0, 6000, 800, Qt::red);
            QImageWriter writer(path, "jpeg");
            writer.setProgressiveScanWrite(true);
            QVERIFY(writer.write(photo));
        }
        QVERIFY(PhotoPicture::isUsable(path));
        resetPeak();
        const qint64 before = peakKilobytes();
        const QImage shown = PhotoPicture::load(path, place);
        const qint64 grown = peakKilobytes() - before;
        QCOMPARE(shown.size(), place);
        QVERIFY(near(shown.pixel(66, 2), Qt::red));
        QVERIFY(near(shown.pixel(66, 120), Qt::blue));
        // The coefficients of 24 megapixels in 4:2:0 take 72 MB.
        QVERIFY2(grown < 90 * 1024, qPrintable(QStringLiteral("peak grew by %1 kB").arg(grown)));
        qInfo("peak while decoding: +%lld kB", grown);
    }

    // What phones save: HEIF, turned upright by its irot box.
    void aPhonePhotoInHeifIsShownUpright()
    {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("IMG_0001.HEIC"));
        // Stored turned a quarter left, as a phone held upright stores it.
        QVERIFY(writeHeic(path, uprightPortrait().transformed(QTransform().rotate(-90)), heif_orientation_rotate_90_cw));
        QCOMPARE(PhotoPicture::problem(path), Problem());
        const QImage shown = PhotoPicture::load(path, place);
        QCOMPARE(shown.size(), place);
        QVERIFY2(near(shown.pixel(10, 5), Qt::red), qPrintable(QColor(shown.pixel(10, 5)).name()));
        QVERIFY2(near(shown.pixel(122, 5), Qt::yellow), qPrintable(QColor(shown.pixel(122, 5)).name()));
        QVERIFY(near(shown.pixel(66, 120), Qt::blue));

        // Cut inside its boxes, it is refused; cut inside its picture data, it shows nothing.
        const QString cut = path + QStringLiteral("-kapot.heic");
        writeBytes(cut, readBytes(path).left(80));
        QCOMPARE(PhotoPicture::problem(cut), Problem(Reason::Damaged));
        writeBytes(cut, readBytes(path).left(600));
        QVERIFY(PhotoPicture::load(cut, place).isNull());
    }

    // Each of these froze the game or took gigabytes: now each is refused, or read, at once
    // and in little memory.
    void theReproducersCostNeitherTimeNorMemory_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<Problem>("problem");
        QTest::newRow("PNG whose second chunk claims 2 GB") << "png-second-chunk-2gb.png" << Problem(Reason::Damaged);
        QTest::newRow("PNG with a chunk of 2 GB after its pixels") << "png-chunk-after-idat-2gb.png" << Problem();
        QTest::newRow("PNG bomb of 400 megapixels") << "png-bomb-20000.png" << Problem(Reason::TooLarge);
        QTest::newRow("multi-scan JPEG of 400 megapixels") << "jpeg-multiscan-20000.jpg" << Problem(Reason::TooLarge);
        QTest::newRow("progressive JPEG behind a fill byte") << "jpeg-progressive-fill-byte.jpg"
                                                             << Problem(Reason::TooLarge);
    }

    void theReproducersCostNeitherTimeNorMemory()
    {
        QFETCH(QString, file);
        QFETCH(Problem, problem);
        const QString path = QStringLiteral(SMOELTJES_REPRODUCERS_DIR "/") + file;
        resetPeak();
        const qint64 before = peakKilobytes();
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(PhotoPicture::problem(path), problem);
        const QImage shown = PhotoPicture::load(path, place);
        const qint64 grown = peakKilobytes() - before;
        QVERIFY(shown.isNull() || shown.size() == place);
        if (!measuresResources)
            return;
        QVERIFY2(grown < 32 * 1024, qPrintable(QStringLiteral("peak grew by %1 kB").arg(grown)));
        // Seconds and gigabytes before; generous here, for a loaded machine.
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
    }

    // A name in the folder that leads to a FIFO, a socket or a device is passed over without
    // ever being opened for reading: the scan once waited forever on such a FIFO.
    void theScanNeverWaitsOnWhatIsNoFile()
    {
        QTemporaryDir dir;
        const QDir folder(dir.path());
        const QByteArray fifo = QFile::encodeName(folder.filePath(QStringLiteral(".wacht")));
        QCOMPARE(::mkfifo(fifo.constData(), 0644), 0);
        QVERIFY(QFile::link(fifo, folder.filePath(QStringLiteral("Cor.jpg"))));
        QCOMPARE(::mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("Wacht.png"))).constData(), 0644), 0);
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), folder.filePath(QStringLiteral("Nul.jpg"))));
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray socketPath = QFile::encodeName(folder.filePath(QStringLiteral("Sok.jpg")));
        QVERIFY(std::size_t(socketPath.size()) < sizeof(address.sun_path));
        std::memcpy(address.sun_path, socketPath.constData(), std::size_t(socketPath.size()));
        QCOMPARE(::bind(socket, reinterpret_cast<const sockaddr *>(&address), sizeof(address)), 0);

        auto scan = std::async(std::launch::async, [&] { return PhotoSet::scan(dir.path(), PhotoPicture::problem); });
        if (scan.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            // Give the stuck reader a writer, so the test can end and say what happened.
            const int writer = ::open(fifo.constData(), O_RDWR | O_NONBLOCK);
            scan.wait();
            ::close(writer);
            QFAIL("the scan waited on a FIFO");
        }
        const PhotoSet set = scan.get();
        ::close(socket);
        QCOMPARE(set.count(), 0);
        const QString cannot = QStringLiteral(": dit soort bestand kan Smoeltjes niet lezen");
        QCOMPARE(set.skippedLines(), QStringList({"Cor.jpg" + cannot, "Nul.jpg" + cannot, "Sok.jpg" + cannot,
                                                  "Wacht.png" + cannot}));
    }

    void aHugePngIsDecodedSmall_data()
    {
        QTest::addColumn<bool>("interlaced");
        QTest::addColumn<int>("side");
        QTest::newRow("row after row") << false << 10000;
        QTest::newRow("interlaced") << true << 6000;
    }

    void aHugePngIsDecodedSmall()
    {
        QFETCH(bool, interlaced);
        QFETCH(int, side);
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("Reus.png"));
        writeLargePng(path, side, side, interlaced);
        QVERIFY(PhotoPicture::isUsable(path));

        resetPeak();
        const qint64 before = peakKilobytes();
        const QImage shown = PhotoPicture::load(path, place);
        const qint64 grown = peakKilobytes() - before;
        QCOMPARE(shown.size(), place);
        // Whole, the picture takes 100 to 400 MB.
        if (measuresResources)
            QVERIFY2(grown < 20 * 1024, qPrintable(QStringLiteral("peak grew by %1 kB").arg(grown)));

        // Nearly square, so almost all of it is shown: the green top, red left and blue right.
        QVERIFY(near(shown.pixel(66, 3), Qt::green));
        QVERIFY(near(shown.pixel(10, 100), Qt::red));
        QVERIFY(near(shown.pixel(122, 100), Qt::blue));
    }
};

QTEST_MAIN(TestPhotoPicture)
#include "test_photo_picture.moc"
