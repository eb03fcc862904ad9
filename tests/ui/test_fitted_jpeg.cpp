#include "ui/FittedJpeg.h"
#include "ui/Picture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTest>

#include <cmath>

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray jpegOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

// The mean difference of the colour channels of two pictures of one size.
double meanDifference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            sum += std::abs(qRed(p[col]) - qRed(q[col])) + std::abs(qGreen(p[col]) - qGreen(q[col]))
                   + std::abs(qBlue(p[col]) - qBlue(q[col]));
        }
    }
    return sum / (3.0 * x.width() * x.height());
}

// A header that says the picture is `width` by `height`, whatever follows.
QByteArray withStatedSize(QByteArray jpeg, int width, int height)
{
    const qsizetype frame = jpeg.indexOf("\xFF\xC0");
    if (frame < 0)
        return {};
    jpeg[frame + 5] = char(height >> 8);
    jpeg[frame + 6] = char(height & 0xFF);
    jpeg[frame + 7] = char(width >> 8);
    jpeg[frame + 8] = char(width & 0xFF);
    return jpeg;
}

const QString backdrop = QStringLiteral(SMOELTJES_RUNTIME_DIR "/Beeld/vogel1.jpg");

} // namespace

// Large JPEGs shown smaller (the backdrops) are decoded straight to the size they are shown at,
// row by row, and must look as the whole picture decoded and smoothly scaled does.
class TestFittedJpeg : public QObject
{
    Q_OBJECT

private slots:
    void looksAsTheWholePictureScaledDown_data()
    {
        QTest::addColumn<QByteArray>("jpeg");
        QTest::addColumn<QSize>("size");
        // libjpeg's decoding at eighths differs from a whole decode at the black outlines by a
        // fraction of a pixel: on average a little, more the smaller the eighth.
        QTest::addColumn<double>("meanLimit");
        const QByteArray bird = readFile(backdrop);
        QVERIFY(!bird.isEmpty());
        QImage grey(640, 480, QImage::Format_Grayscale8);
        for (int y = 0; y < grey.height(); ++y)
            for (int x = 0; x < grey.width(); ++x)
                grey.scanLine(y)[x] = uchar((x * 255 / grey.width() + y / 8) % 256);
        const QByteArray greyJpeg = jpegOf(grey);
        QTest::newRow("backdrop on 1280x1024") << bird << QSize(1281, 894) << 2.0;
        QTest::newRow("backdrop on 1366x768") << bird << QSize(1100, 768) << 2.0;
        QTest::newRow("backdrop just smaller") << bird << QSize(1600, 1116) << 1.0;
        QTest::newRow("backdrop a tenth") << bird << QSize(160, 112) << 6.0;
        QTest::newRow("backdrop squeezed") << bird << QSize(1500, 400) << 1.0;
        QTest::newRow("backdrop squeezed and widened") << bird << QSize(1700, 400) << 1.0;
        QTest::newRow("grey") << greyJpeg << QSize(500, 300) << 2.0;
    }

    void looksAsTheWholePictureScaledDown()
    {
        QFETCH(QByteArray, jpeg);
        QFETCH(QSize, size);
        QFETCH(double, meanLimit);
        const QImage fitted = FittedJpeg::decode(jpeg, size);
        QCOMPARE(fitted.size(), size);
        QCOMPARE(fitted.format(), QImage::Format_RGB32);
        const QImage expected = QImage::fromData(jpeg).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const double mean = meanDifference(fitted, expected);
        QVERIFY2(mean < meanLimit, qPrintable(QStringLiteral("mean difference %1").arg(mean)));
    }

    void aPictureOfOnePixel()
    {
        const QImage one = FittedJpeg::decode(readFile(backdrop), QSize(1, 1));
        QCOMPARE(one.size(), QSize(1, 1));
        // The sky and the meadow mixed: neither black nor white.
        QVERIFY(qGray(one.pixel(0, 0)) > 40 && qGray(one.pixel(0, 0)) < 230);
    }

    void damagedOrForeignDataGivesNoPictureOrAWholeOne_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("decoded");
        const QByteArray bird = readFile(backdrop);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage(64, 64, QImage::Format_RGB32).save(&buffer, "PNG");
        QTest::newRow("nothing") << QByteArray() << false;
        QTest::newRow("a PNG") << png << false;
        QTest::newRow("only the start marker") << QByteArray("\xFF\xD8", 2) << false;
        QTest::newRow("start marker and noise") << QByteArray("\xFF\xD8") + QByteArray(5000, '\x5A') << false;
        // What was read is shown, the rest grey, as the toolkit's reader does.
        QTest::newRow("header only") << bird.left(600) << true;
        QTest::newRow("cut off halfway") << bird.left(bird.size() / 2) << true;
        QTest::newRow("says 10000 by 10000") << withStatedSize(bird, 10000, 10000) << false;
        QTest::newRow("says 0 by 0") << withStatedSize(bird, 0, 0) << false;
    }

    void damagedOrForeignDataGivesNoPictureOrAWholeOne()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, decoded);
        const QImage image = FittedJpeg::decode(data, QSize(300, 200));
        QCOMPARE(!image.isNull(), decoded);
        if (decoded)
            QCOMPARE(image.size(), QSize(300, 200));
        QVERIFY(FittedJpeg::decode(readFile(backdrop), QSize()).isNull());
    }

    // A progressive strip 32 wide and 58368 high, shrunk to 3 rows and widened to 200 columns:
    // libjpeg cannot shrink it, and each target row would take 19456 filtered rows (46 MB). Found
    // by the fuzzer, where it took seconds; the toolkit's reader is left to it.
    void aStripFarOutOfProportionIsLeftToTheToolkit()
    {
        const QByteArray strip = QByteArray::fromBase64(
            "/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAoHBwgHBgoICAgLCgoLDhgQDg0NDh0VFhEYIx8lJCIfIiEmKzYvJik0KSEiMEEx"
            "NDk7Pj4+JS5ESUM8SDc9Pjv/2wBDAQoLCw4NDhwQEBw7KCIoOzs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7OzsAAAAAAAAf5js7"
            "Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7Ozs7O//CABEI5AAAIAMBIgACEQEDEQH/xAAYAAADAQEAAAAAAAAAAAAAAAAABQYEAv/EABcB"
            "AQEBAQAAAAAAAAAAAAAAAAAFAwT/2gAMAwEAAhADEAAAAREREXi9hCc+9O0gbkQQvfcg/8QAGBEBAAMBAAAAAAAAAAAAAAAA"
            "ABFhkQH/2gAIAQMBAT8Q6hIvata//8QAGBEAAgMAAAAAAAAAAAAAAAAAKwEAAgIBBQEAAAAAAAAAAAABESEAMUEQUXHRRB04"
            "NIW6jjcsdRdCBkTbk8vjoboTNCYmTi+M+nrxgJwlnvBBi4ChCiu40+HPt68//9k=");
        QVERIFY(FittedJpeg::decode(strip, QSize(200, 3)).isNull());
    }

    // Through the picture loader: a backdrop shrunk comes at the pixels asked for, marked with the
    // screen's ratio; one shown larger than stored is left to the toolkit as before.
    void theLoaderFitsShrunkJpegs()
    {
        const QPixmap shrunk = loadPicture(backdrop, QSize(640, 447), 2.0);
        QCOMPARE(shrunk.size(), QSize(1280, 894));
        QCOMPARE(shrunk.devicePixelRatio(), 2.0);
        const QPixmap small = loadPicture(backdrop, QSize(300, 200), 1.0);
        QCOMPARE(small.size(), QSize(300, 200));
        QCOMPARE(small.devicePixelRatio(), 1.0);
    }
};

QTEST_MAIN(TestFittedJpeg)
#include "test_fitted_jpeg.moc"
