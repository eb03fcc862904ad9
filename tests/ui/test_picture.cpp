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
};

QTEST_MAIN(TestPicture)
#include "test_picture.moc"
