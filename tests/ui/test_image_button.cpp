#include "ui/ImageButton.h"

#include <QApplication>
#include <QTest>

namespace {

int lightness(QRgb pixel)
{
    return qGray(pixel);
}

// The lengths of the runs of light (above 200) and dark (below 80) pixels along a row from its
// left end, while they alternate; a pixel in between ends the count.
QList<int> runsFromTheEdge(const QImage &image, int y)
{
    QList<int> runs;
    bool light = true;
    int length = 0;
    for (int x = 0; x < image.width() / 2; ++x) {
        const int value = lightness(image.pixel(x, y));
        const bool isLight = value > 200;
        if (!isLight && value >= 80)
            break;
        if (isLight == light) {
            ++length;
            continue;
        }
        runs.append(length);
        light = isLight;
        length = 1;
    }
    runs.append(length);
    return runs;
}

} // namespace

// The focus mark on a picture button is a dark ring between two light lines, at least three
// pixels wide at the window's factor, so that it shows on a pale picture and on a dark one.
class TestImageButton : public QObject
{
    Q_OBJECT

private slots:
    void theFocusRingIsWideAndShowsOnEveryPicture_data()
    {
        QTest::addColumn<qreal>("factor");
        QTest::addColumn<QColor>("picture");
        QTest::newRow("design size, pale") << 1.0 << QColor(255, 255, 192);
        QTest::newRow("design size, dark") << 1.0 << QColor(20, 30, 60);
        QTest::newRow("2.5 times, pale") << 2.5 << QColor(255, 255, 192);
        QTest::newRow("2.5 times, dark") << 2.5 << QColor(20, 30, 60);
    }
    void theFocusRingIsWideAndShowsOnEveryPicture()
    {
        QFETCH(qreal, factor);
        QFETCH(QColor, picture);
        QWidget window;
        window.setProperty("designScale", factor);
        auto *button = new ImageButton(&window);
        QPixmap face(57, 57);
        face.fill(picture);
        button->setPicture(face);
        const int side = qRound(57 * factor);
        button->setGeometry(10, 10, side, side);
        window.resize(side + 20, side + 20);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        button->setFocus(Qt::OtherFocusReason);
        QVERIFY(button->hasFocus());

        // Focus from a click shows no ring at all.
        const QImage clicked = button->grab().toImage();
        QCOMPARE(clicked.pixelColor(1, side / 2), picture);

        window.setAttribute(Qt::WA_KeyboardFocusChange);
        const QImage ring = button->grab().toImage();
        const int middle = side / 2;
        const QList<int> runs = runsFromTheEdge(ring, middle);
        // Light outline, dark ring, light outline; on a pale picture the inner line runs into it.
        QVERIFY2(runs.size() >= 3, qPrintable(QString::number(runs.size())));
        QVERIFY(runs[0] >= 1);
        QVERIFY2(runs[1] >= 3 * factor, qPrintable(QString::number(runs[1])));
        QVERIFY(runs[2] >= 1);
        // The same ring on each side, and the picture inside it untouched.
        QCOMPARE(runsFromTheEdge(ring.mirrored(true, false), middle).mid(0, 2), runs.mid(0, 2));
        QCOMPARE(runsFromTheEdge(ring.transformed(QTransform().rotate(90)), middle).mid(0, 2), runs.mid(0, 2));
        QCOMPARE(ring.pixelColor(side / 2, side / 2), picture);
    }
};

QTEST_MAIN(TestImageButton)
#include "test_image_button.moc"
