#include "ui/Picture.h"

#include <QApplication>
#include <QTest>

// The built-in pictures are stored at twice their logical size; a screen with a smaller pixel ratio
// gets them decoded at its own ratio, at the same logical size.
class TestPicture : public QObject
{
    Q_OBJECT

private slots:
    void storedPictureFollowsTheScreen_data()
    {
        QTest::addColumn<qreal>("screenRatio");
        QTest::addColumn<int>("deviceSide");
        QTest::addColumn<qreal>("pictureRatio");
        QTest::newRow("ordinary screen") << 1.0 << 256 << 1.0;
        QTest::newRow("one and a half") << 1.5 << 384 << 1.5;
        QTest::newRow("double") << 2.0 << 512 << 2.0;
        QTest::newRow("triple keeps the stored detail") << 3.0 << 512 << 2.0;
        QTest::newRow("below one still fills the size") << 0.5 << 256 << 1.0;
    }

    void storedPictureFollowsTheScreen()
    {
        QFETCH(qreal, screenRatio);
        QFETCH(int, deviceSide);
        QFETCH(qreal, pictureRatio);
        const QPixmap tile = storedPicture(QStringLiteral("achtergrond"), screenRatio);
        QCOMPARE(tile.size(), QSize(deviceSide, deviceSide));
        QCOMPARE(tile.devicePixelRatio(), pictureRatio);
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
        QTest::newRow("face, larger than stored") << QStringLiteral("SM1.gif") << QSize(640, 605) << 1.0;
    }

    void keptPictureScalesAsTheFileDecodedAtThatSize()
    {
        QFETCH(QString, file);
        QFETCH(QSize, shown);
        QFETCH(qreal, ratio);
        const QString path = QStringLiteral(SMOELTJES_RUNTIME_DIR "/Beeld/") + file;
        const QImage source = decodePicture(path);
        QCOMPARE(source.format(), QImage::Format_Indexed8);
        const QPixmap expected = loadPicture(path, shown, ratio);
        const QPixmap scaled = scaledPicture(source, shown, ratio);
        QCOMPARE(scaled.devicePixelRatio(), expected.devicePixelRatio());
        QCOMPARE(scaled.toImage().convertToFormat(QImage::Format_RGB32),
                 expected.toImage().convertToFormat(QImage::Format_RGB32));
    }

    void missingFileDecodesToNothing()
    {
        QVERIFY(decodePicture(QStringLiteral(SMOELTJES_RUNTIME_DIR "/Beeld/bestaat-niet.gif")).isNull());
        QVERIFY(scaledPicture(QImage(), QSize(100, 100), 1.0).isNull());
    }
};

QTEST_MAIN(TestPicture)
#include "test_picture.moc"
