/*
 * Checks how pictures are chosen and decoded for the size they are shown at. loadPicture picks
 * between a file and its @2x copy and never enlarges past the pixels on disk, and sharpestPicture
 * names the file that choice reads. storedPicture sizes built-in pictures by the screen's ratio,
 * and decodePicture with scaledPicture keep one decoded image and scale it as a fresh load would.
 * initTestCase writes the test files into a temporary folder that lives as long as the test
 * object, and Qt's runner calls it before the other slots.
 */
#include "ui/Picture.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

void writePicture(const QString &path, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    // The format comes from the file's extension; a failed save is recorded as a failure, and the
    // helper returns.
    QVERIFY(image.save(path));
}

} // namespace

// The built-in pictures are stored at twice their logical size; a screen with a smaller pixel ratio
// gets them decoded at its own ratio, at the same logical size.
class TestPicture : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;

    QString file(const QString &name) const { return m_folder.filePath(name); }

private slots:
    // A picture with its sharp copy beside it, one without, one whose copy is damaged, one whose
    // copy is cut short after its header: the designed one red, the copies blue.
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        // Every plain picture is 100 by 50 and red, so a red pixel shows that the plain file was
        // read.
        for (const char *name : {"met", "zonder", "kapot", "afgebroken"})
            writePicture(file(QLatin1String(name) + QStringLiteral(".png")), QSize(100, 50), Qt::red);
        // Only met gets a good copy: twice the size, and blue.
        writePicture(file(QStringLiteral("met@2x.png")), QSize(200, 100), Qt::blue);
        QFile damaged(file(QStringLiteral("kapot@2x.png")));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        // These bytes are not a PNG at all, so reading this copy must fail.
        damaged.write(QByteArray(300, 'x'));
        damaged.close();
        writePicture(file(QStringLiteral("afgebroken@2x.png")), QSize(200, 100), Qt::blue);
        QFile cut(file(QStringLiteral("afgebroken@2x.png")));
        // The file is written whole and then cut to 60 bytes, which keeps the PNG signature and
        // header but loses the pixel data.
        QVERIFY(cut.resize(60));
    }

    void theSharpCopyIsReadWhereThePictureWouldBeEnlarged_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("shown");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<qreal>("pictureRatio");
        // 100 by 50 at ratio 1 asks for no more pixels than the plain file has, so it stays red.
        QTest::newRow("at its own size") << "met" << QSize(100, 50) << 1.0 << QColor(Qt::red) << QSize(100, 50) << 1.0;
        QTest::newRow("smaller") << "met" << QSize(60, 30) << 1.0 << QColor(Qt::red) << QSize(60, 30) << 1.0;
        QTest::newRow("larger") << "met" << QSize(150, 75) << 1.0 << QColor(Qt::blue) << QSize(150, 75) << 1.0;
        // 60 rows exceed the file's 50, so one direction alone is enough to switch to the copy.
        QTest::newRow("larger in one direction") << "met" << QSize(90, 60) << 1.0 << QColor(Qt::blue) << QSize(90, 60) << 1.0;
        // 90 by 45 at ratio 2 needs 180 by 90 pixels, more than the plain 100 by 50.
        QTest::newRow("double pixel ratio") << "met" << QSize(90, 45) << 2.0 << QColor(Qt::blue) << QSize(180, 90) << 2.0;
        // 300 by 150 exceeds even the copy's 200 by 100, so the copy is kept at its own size and
        // not enlarged.
        QTest::newRow("larger than the copy") << "met" << QSize(300, 150) << 1.0 << QColor(Qt::blue) << QSize(200, 100) << 1.0;
        // Without a usable copy, the plain file stays at 100 by 50 rather than being enlarged.
        QTest::newRow("no copy: enlarged") << "zonder" << QSize(150, 75) << 1.0 << QColor(Qt::red) << QSize(100, 50) << 1.0;
        QTest::newRow("damaged copy: enlarged") << "kapot" << QSize(150, 75) << 1.0 << QColor(Qt::red) << QSize(100, 50) << 1.0;
        QTest::newRow("copy cut short: enlarged") << "afgebroken" << QSize(150, 75) << 1.0 << QColor(Qt::red) << QSize(100, 50)
                                                  << 1.0;
    }

    void theSharpCopyIsReadWhereThePictureWouldBeEnlarged()
    {
        QFETCH(QString, name);
        QFETCH(QSize, shown);
        QFETCH(qreal, ratio);
        QFETCH(QColor, colour);
        QFETCH(QSize, pixels);
        QFETCH(qreal, pictureRatio);
        const QString path = file(name + QStringLiteral(".png"));
        const QPixmap loaded = loadPicture(path, shown, ratio);
        QCOMPARE(loaded.size(), pixels);
        QCOMPARE(loaded.devicePixelRatio(), pictureRatio);
        // The middle pixel tells which of the two files was read.
        QCOMPARE(loaded.toImage().pixelColor(pixels.width() / 2, pixels.height() / 2), colour);
        // A picture kept decoded for its largest size comes from the same file.
        const QImage kept = decodePicture(path, (QSizeF(shown) * ratio).toSize());
        QCOMPARE(kept.pixelColor(0, 0), colour);
    }

    void theSharpestFileIsNamed()
    {
        QCOMPARE(sharpestPicture(file(QStringLiteral("met.png")), QSize(100, 50)), file(QStringLiteral("met.png")));
        // One pixel more in width than the plain file is enough to name the copy.
        QCOMPARE(sharpestPicture(file(QStringLiteral("met.png")), QSize(101, 50)), file(QStringLiteral("met@2x.png")));
        // An empty size asks for nothing, so the plain file is named.
        QCOMPARE(sharpestPicture(file(QStringLiteral("met.png")), QSize()), file(QStringLiteral("met.png")));
        QCOMPARE(sharpestPicture(file(QStringLiteral("zonder.png")), QSize(400, 200)), file(QStringLiteral("zonder.png")));
        QCOMPARE(decodePicture(file(QStringLiteral("met.png"))).size(), QSize(100, 50));
    }

    void storedPictureFollowsTheScreen_data()
    {
        QTest::addColumn<qreal>("screenRatio");
        QTest::addColumn<int>("deviceSide");
        QTest::addColumn<qreal>("pictureRatio");
        // The device side is 256 times the screen ratio, capped at the stored 512: at 1.5 it is
        // 384.
        QTest::newRow("ordinary screen") << 1.0 << 256 << 1.0;
        QTest::newRow("one and a half") << 1.5 << 384 << 1.5;
        QTest::newRow("double") << 2.0 << 512 << 2.0;
        // At 3 the 512 stored pixels are marked ratio 2, so the logical size stays 256 instead of
        // shrinking.
        QTest::newRow("triple keeps the stored detail") << 3.0 << 512 << 2.0;
        // Below one the picture is not shrunk under 256 pixels and keeps ratio 1.
        QTest::newRow("below one still fills the size") << 0.5 << 256 << 1.0;
    }

    // Most built-in pictures also have a copy at four times their logical size, for a board scaled up
    // on a large screen.
    void storedPictureTakesItsSharpCopyAboveTheStoredRatio_data()
    {
        QTest::addColumn<qreal>("pixelRatio");
        QTest::addColumn<int>("deviceSide");
        QTest::addColumn<qreal>("pictureRatio");
        QTest::newRow("stored ratio: the picture") << 2.0 << 84 << 2.0;
        // The device side is 42 times the ratio, rounded: 1.9 gives 79.8, so 80.
        QTest::newRow("full HD board, factor 1.9") << 1.9 << 80 << 1.9;
        // 3.86 times 42 is 162.12, so 162 pixels.
        QTest::newRow("4K board, factor 3.86") << 3.86 << 162 << 3.86;
        QTest::newRow("four: the copy as it is") << 4.0 << 168 << 4.0;
        // Above four, the copy's 168 pixels are kept and marked ratio 4, so the logical side stays
        // 42.
        QTest::newRow("beyond: all the detail there is") << 6.0 << 168 << 4.0;
    }

    void storedPictureTakesItsSharpCopyAboveTheStoredRatio()
    {
        QFETCH(qreal, pixelRatio);
        QFETCH(int, deviceSide);
        QFETCH(qreal, pictureRatio);
        const QPixmap icon = storedPicture(QStringLiteral("icon_info"), pixelRatio);
        QCOMPARE(icon.size(), QSize(deviceSide, deviceSide));
        QCOMPARE(icon.devicePixelRatio(), pictureRatio);
        // Rounding allows for 80 over 1.9 being about 42.1 and 162 over 3.86 about 41.97.
        QCOMPARE(qRound(icon.deviceIndependentSize().width()), 42);
    }

    void storedPictureFollowsTheScreen()
    {
        QFETCH(qreal, screenRatio);
        QFETCH(int, deviceSide);
        QFETCH(qreal, pictureRatio);
        const QPixmap tile = storedPicture(QStringLiteral("achtergrond"), screenRatio);
        QCOMPARE(tile.size(), QSize(deviceSide, deviceSide));
        QCOMPARE(tile.devicePixelRatio(), pictureRatio);
        // In each row the pixels over the ratio give exactly 256, as 384 over 1.5 does.
        QCOMPARE(tile.deviceIndependentSize(), QSizeF(256, 256));
    }

    void unknownStoredPictureIsNull()
    {
        QVERIFY(storedPicture(QStringLiteral("bestaat-niet")).isNull());
        QVERIFY(storedPicture(QStringLiteral("bestaat-niet"), 1.0).isNull());
    }

    // A face kept decoded and scaled at each new size must look exactly as if the file were decoded
    // at that size: same colours (its palette form loses none), smooth scaling, never enlarged.
    void keptPictureScalesAsTheFileDecodedAtThatSize_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("shown");
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("face, small") << QStringLiteral("SM3.gif") << QSize(133, 126) << 1.0;
        QTest::newRow("face, full HD") << QStringLiteral("SM7.gif") << QSize(319, 302) << 1.0;
        QTest::newRow("face, double ratio") << QStringLiteral("SM12.gif") << QSize(133, 126) << 2.0;
        // 640 by 605 is larger than the face file, so both ways must leave it unenlarged and still
        // agree.
        QTest::newRow("face, larger than stored") << QStringLiteral("SM1.gif") << QSize(640, 605) << 1.0;
    }

    void keptPictureScalesAsTheFileDecodedAtThatSize()
    {
        QFETCH(QString, file);
        QFETCH(QSize, shown);
        QFETCH(qreal, ratio);
        const QString path = QStringLiteral(SMOELTJES_RUNTIME_DIR "/Beeld/") + file;
        const QImage source = decodePicture(path, (QSizeF(shown) * ratio).toSize());
        // The kept face must stay in its palette form.
        QCOMPARE(source.format(), QImage::Format_Indexed8);
        const QPixmap expected = loadPicture(path, shown, ratio);
        const QPixmap scaled = scaledPicture(source, shown, ratio);
        QCOMPARE(scaled.devicePixelRatio(), expected.devicePixelRatio());
        // Both are converted to one format, so that only the pixels are compared and not how each
        // pixmap stores them.
        QCOMPARE(scaled.toImage().convertToFormat(QImage::Format_RGB32),
                 expected.toImage().convertToFormat(QImage::Format_RGB32));
    }

    void missingFileDecodesToNothing()
    {
        QVERIFY(decodePicture(QStringLiteral(SMOELTJES_RUNTIME_DIR "/Beeld/bestaat-niet.gif")).isNull());
        // A null source gives a null pixmap, not a scaled empty one.
        QVERIFY(scaledPicture(QImage(), QSize(100, 100), 1.0).isNull());
    }
};

QTEST_MAIN(TestPicture)
#include "test_picture.moc"
