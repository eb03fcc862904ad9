#include "photos/PhotoPicture.h"
#include "photos/PhotoSet.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <png.h>

#include <cstdio>

namespace {

const QSize place(133, 126);  // a face place on an ordinary screen

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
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
    void aPhotoIsCutToThePlaceAroundItsMiddle_data()
    {
        QTest::addColumn<QSize>("upright");
        QTest::addColumn<QRect>("shown");
        QTest::newRow("wide: the middle") << QSize(400, 100) << QRect(150, 0, 100, 100);
        QTest::newRow("tall: the upper middle") << QSize(100, 400) << QRect(0, 30, 100, 100);
        QTest::newRow("same shape: all of it") << QSize(200, 200) << QRect(0, 0, 200, 200);
    }

    void aPhotoIsCutToThePlaceAroundItsMiddle()
    {
        QFETCH(QSize, upright);
        QFETCH(QRect, shown);
        QCOMPARE(PhotoPicture::cropRect(upright, QSize(50, 50)), shown);
    }

    void aCameraPhotoIsShownUpright_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QImage>("stored");
        const QImage upright = uprightPortrait();
        QTest::newRow("1 as stored") << 1 << upright;
        QTest::newRow("2 mirrored") << 2 << upright.mirrored(true, false);
        QTest::newRow("3 upside down") << 3 << upright.transformed(QTransform().rotate(180));
        QTest::newRow("4 flipped") << 4 << upright.mirrored(false, true);
        QTest::newRow("6 turned a quarter left") << 6 << upright.transformed(QTransform().rotate(-90));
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
        QTest::addColumn<bool>("usable");
        QImage small(200, 200, QImage::Format_RGB32);
        small.fill(Qt::green);
        const QByteArray jpeg = jpegBytes(small);
        QTest::newRow("empty") << "Leeg.jpg" << QByteArray() << false;
        QTest::newRow("text named .jpg") << "Brief.jpg" << QByteArray("Lieve oma, bedankt voor het cadeau!\n") << false;
        QTest::newRow("JPEG cut inside its header") << "Kop.jpg" << jpeg.left(300) << false;
        QTest::newRow("truncated JPEG") << "Half.jpg" << jpeg.left(jpeg.size() / 2) << true;
        QTest::newRow("huge PNG that is only a header")
            << "Reus.png"
            << QByteArray::fromHex("89504e470d0a1a0a0000000d4948445200002710000027100802000000352cf570") << false;
        QTest::newRow("PNG named .jpg") << "Verkeerd.jpg" << QByteArray() << true;
    }

    void damagedFilesAreLeftOutAndNeverStopTheGame()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, usable);
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(fileName);
        if (fileName == QLatin1String("Verkeerd.jpg")) {
            QImage picture(120, 80, QImage::Format_RGB32);
            picture.fill(Qt::red);
            QVERIFY(picture.save(path, "png"));
        } else {
            writeBytes(path, bytes);
        }
        QCOMPARE(PhotoPicture::isUsable(path), usable);
        const QImage shown = PhotoPicture::load(path, place);
        QVERIFY(shown.isNull() || shown.size() == place);
        if (!usable)
            QVERIFY(shown.isNull());
    }

    void picturesTooLargeToDecodeWholeAreLeftOut()
    {
        // A BMP, or a JPEG stored progressively, is decoded whole however small it is shown:
        // more than four megapixels are not taken. The same JPEG stored line by line is.
        QTemporaryDir dir;
        const QDir folder(dir.path());
        QImage big(2100, 2000, QImage::Format_RGB888);
        big.fill(Qt::gray);
        QVERIFY(big.save(folder.filePath(QStringLiteral("Groot.bmp")), "bmp"));
        QImageWriter progressive(folder.filePath(QStringLiteral("Laagjes.jpg")), "jpeg");
        progressive.setProgressiveScanWrite(true);
        QVERIFY(progressive.write(big));
        QVERIFY(big.save(folder.filePath(QStringLiteral("Regels.jpg")), "jpeg"));

        for (const char *name : {"Groot.bmp", "Laagjes.jpg"}) {
            QVERIFY2(!PhotoPicture::isUsable(folder.filePath(QLatin1String(name))), name);
            QVERIFY(PhotoPicture::load(folder.filePath(QLatin1String(name)), place).isNull());
        }
        QVERIFY(PhotoPicture::isUsable(folder.filePath(QStringLiteral("Regels.jpg"))));
        QCOMPARE(PhotoPicture::load(folder.filePath(QStringLiteral("Regels.jpg")), place).size(), place);

        // The folder's count leaves them out.
        writeBytes(folder.filePath(QStringLiteral("Leeg.png")), {});
        const PhotoSet set = PhotoSet::scan(dir.path(), PhotoPicture::isUsable);
        QCOMPARE(set.count(), 1);
        QCOMPARE(set.unreadableCount(), 3);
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
        QVERIFY2(grown < 20 * 1024, qPrintable(QStringLiteral("peak grew by %1 kB").arg(grown)));

        // Nearly square, so almost all of it is shown: the green top, red left and blue right.
        QVERIFY(near(shown.pixel(66, 3), Qt::green));
        QVERIFY(near(shown.pixel(10, 100), Qt::red));
        QVERIFY(near(shown.pixel(122, 100), Qt::blue));
    }
};

QTEST_MAIN(TestPhotoPicture)
#include "test_photo_picture.moc"
