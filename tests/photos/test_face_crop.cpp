/*
 * Checks FaceCrop::cropRect, which picks the part of a photo to show in a place of a given shape.
 * With a usable head box, the rows pin the cut at twice the head's height, centred across on the
 * head with the head's middle 45% of the way down, then pushed back inside the photo. Without one,
 * a plain cut is used, and an empty picture or place gives a null rect. A final sweep checks two
 * rules over extreme sizes and boxes.
 */
#include "photos/FaceCrop.h"

#include <QTest>

#include <optional>

using Head = std::optional<QRect>;
// Registers the optional box with Qt's meta-type system so it can be a QTest data column read with
// QFETCH; an empty optional means no head.
Q_DECLARE_METATYPE(Head)

class TestFaceCrop : public QObject
{
    Q_OBJECT

private slots:
    // The head fills half the shown height, its middle a little above the middle of the shown part,
    // and the cut stays inside the photo however near an edge the head is.
    void aFoundHeadIsFramedAtHalfTheHeight_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<Head>("head");
        QTest::addColumn<QSize>("shape");
        QTest::addColumn<QRect>("shown");
        const QSize photo(1600, 1200);
        const QSize square(100, 100);
        // Worked through: a 400-high head gives an 800-high square cut; its middle x 650+150=800
        // puts the left at 400, and its middle y 500 minus 0.45×800 puts the top at 140.
        QTest::newRow("head in the middle") << photo << Head(QRect(650, 300, 300, 400)) << square << QRect(400, 140, 800, 800);
        // Centred on x=150 the cut would start at -250 and is pushed to 0; on the right, 1150 is
        // pulled back to 1600-800=800; the top rows clamp -210 to 0 and 590 to 400 alike.
        QTest::newRow("at the left edge") << photo << Head(QRect(0, 300, 300, 400)) << square << QRect(0, 140, 800, 800);
        QTest::newRow("at the right edge") << photo << Head(QRect(1400, 300, 300, 400)) << square << QRect(800, 140, 800, 800);
        QTest::newRow("crown cut off by the top") << photo << Head(QRect(650, -50, 300, 400)) << square << QRect(400, 0, 800, 800);
        QTest::newRow("low in the picture") << photo << Head(QRect(650, 750, 300, 400)) << square << QRect(400, 400, 800, 800);
        QTest::newRow("small and far away") << QSize(4000, 3000) << Head(QRect(1900, 500, 100, 130)) << square
                                            << QRect(1820, 448, 260, 260);
        // The shape sets only the width: 800 high at 160:100 is 1280 wide starting at 160; at
        // 75:100 it is 600 wide starting at 500.
        QTest::newRow("wide place") << photo << Head(QRect(650, 300, 300, 400)) << QSize(160, 100) << QRect(160, 140, 1280, 800);
        QTest::newRow("tall place") << photo << Head(QRect(650, 300, 300, 400)) << QSize(75, 100) << QRect(500, 140, 600, 800);
        // Twice the head's 800 is taller than the photo, so the cut becomes the whole 1000x1000
        // picture.
        QTest::newRow("close-up: the whole picture") << QSize(1000, 1000) << Head(QRect(200, 100, 600, 800)) << square
                                                     << QRect(0, 0, 1000, 1000);
        // A 2:1 cut 800 high needs 1600 of width; held to the photo's 1000 it becomes 500 high,
        // and the top is 500-0.45×500=275.
        QTest::newRow("wide place, narrow photo: its full width") << QSize(1000, 1500) << Head(QRect(350, 300, 300, 400))
                                                                  << QSize(200, 100) << QRect(0, 275, 1000, 500);
    }

    void aFoundHeadIsFramedAtHalfTheHeight()
    {
        QFETCH(QSize, picture);
        QFETCH(Head, head);
        QFETCH(QSize, shape);
        QFETCH(QRect, shown);
        QCOMPARE(FaceCrop::cropRect(picture, head, shape), shown);
    }

    // Without a usable head, the cut that photos always had: the middle of a wide picture, the upper
    // middle of a tall one.
    void withoutAHeadThePlainCutIsShown_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<Head>("head");
        QTest::addColumn<QRect>("shown");
        // With a 50x50 place the plain cut is the largest square: in 400x100 it is 100x100
        // starting at x=150; in 100x400 its top lies 30 of the 300 spare rows down.
        QTest::newRow("wide: the middle") << QSize(400, 100) << Head() << QRect(150, 0, 100, 100);
        QTest::newRow("tall: the upper middle") << QSize(100, 400) << Head() << QRect(0, 30, 100, 100);
        QTest::newRow("same shape: all of it") << QSize(200, 200) << Head() << QRect(0, 0, 200, 200);
        QTest::newRow("head outside the picture") << QSize(400, 100) << Head(QRect(500, 500, 50, 50)) << QRect(150, 0, 100, 100);
        QTest::newRow("empty head") << QSize(100, 400) << Head(QRect(40, 40, 0, 0)) << QRect(0, 30, 100, 100);
        QTest::newRow("head of negative size") << QSize(100, 400) << Head(QRect(40, 40, -30, -30)) << QRect(0, 30, 100, 100);
    }

    void withoutAHeadThePlainCutIsShown()
    {
        QFETCH(QSize, picture);
        QFETCH(Head, head);
        QFETCH(QRect, shown);
        QCOMPARE(FaceCrop::cropRect(picture, head, QSize(50, 50)), shown);
    }

    void nothingIsShownOfAnEmptyPictureOrInAnEmptyPlace()
    {
        QCOMPARE(FaceCrop::cropRect(QSize(0, 100), QRect(0, 0, 10, 10), QSize(50, 50)), QRect());
        QCOMPARE(FaceCrop::cropRect(QSize(100, 100), QRect(0, 0, 10, 10), QSize(50, 0)), QRect());
    }

    // Whatever a detector reports, the cut lies inside the photo in the place's proportions.
    void everyCutLiesInsideThePhotoInThePlacesShape()
    {
        const QSize pictures[] = {{1, 1}, {3000, 2000}, {2000, 3000}, {10000, 7}, {7, 10000}};
        const QSize shapes[] = {{253, 240}, {400, 100}, {100, 400}};
        for (const QSize picture : pictures) {
            for (const QSize shape : shapes) {
                for (const QRect head : {QRect(-500, -500, 400, 600), QRect(2900, 1900, 400, 600), QRect(0, 0, 1, 1),
                                         QRect(10, 10, 50000, 60000), QRect(1000, 900, 200, 260)}) {
                    const QRect cut = FaceCrop::cropRect(picture, head, shape);
                    const QString where = QStringLiteral("%1x%2 in %3x%4 around %5,%6 %7x%8")
                                              .arg(picture.width()).arg(picture.height()).arg(shape.width())
                                              .arg(shape.height()).arg(head.x()).arg(head.y()).arg(head.width())
                                              .arg(head.height());
                    QVERIFY2(QRect(QPoint(), picture).contains(cut) && !cut.isEmpty(), qPrintable(where));
                    // Rounded to whole pixels, and at least one pixel in a sliver of a picture.
                    const double wanted = double(shape.width()) / shape.height();
                    const bool clipped = cut.width() == picture.width() || cut.height() == picture.height();
                    // One pixel of height moves the wanted width by the ratio, up to 4 for a
                    // 400x100 place, hence the tolerance max(1, ratio); a cut filling the photo's
                    // full width or height may lose the ratio and passes.
                    QVERIFY2(std::abs(cut.width() - cut.height() * wanted) <= std::max(1.0, wanted) || clipped,
                             qPrintable(where));
                }
            }
        }
    }
};

QTEST_APPLESS_MAIN(TestFaceCrop)
#include "test_face_crop.moc"
