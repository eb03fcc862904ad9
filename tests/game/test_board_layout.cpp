/*
 * Checks the board window's layout against its design size of 801 by 559 at many window sizes. A
 * snapshot of every named control is taken at design size. After a resize, each control must sit
 * at its design place and size times one factor, with the play area centred and fonts scaled by
 * the same factor. Controls that stood apart must still stand apart. A second test resizes during
 * the memorise phase: the turn must run on unchanged, and the faces must be decoded again at their
 * new size.
 */
#include "ui/Picture.h"

#include "support/BoardFixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

// Opens the given board in a window at once, so each test only resizes it and inspects its
// children.
struct BoardFixture : BoardWindowFixture<>
{
    explicit BoardFixture(const BoardConfig &config)
        : BoardWindowFixture(QStringLiteral(SMOELTJES_RUNTIME_DIR), 0.37)
    {
        open(config);
    }
};

// What a control looks like: where it is within its parent, how large, in which font.
struct Look
{
    // Read again after the resize; geometry and points keep the values from the snapshot taken at
    // design size.
    QWidget *widget;
    QRect geometry;
    // Font point size at snapshot time; after the resize the font must be this times the factor.
    qreal points;
};

// Every named control of the board, the menu strip's icons and the panels' insides included.
QList<Look> looks(QWidget *window)
{
    // findChildren searches recursively, so controls inside panels are found as well as the
    // window's direct children.
    QList<Look> found;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        // Unnamed widgets, Qt's own "qt_" helpers and separate windows have no place in the
        // design, so they are not compared.
        if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_")) || widget->isWindow())
            continue;
        // The verdict is laid out beside the question panel wherever that stands (its own test).
        if (widget->objectName().startsWith(QLatin1String("verdict"))
            || (widget->parentWidget() && widget->parentWidget()->objectName() == QLatin1String("verdictPanel")))
            continue;
        // The geometry is relative to the parent, so controls inside a panel are compared in panel
        // coordinates.
        found.append({widget, widget->geometry(), widget->font().pointSizeF()});
    }
    return found;
}

// Labels whose width follows their text rather than the factor; for these the test only asks that
// the whole text fits.
bool followsItsText(const QWidget *widget)
{
    return widget->objectName().startsWith(QLatin1String("lblNaam")) || widget->objectName() == QLatin1String("lblStarten");
}

} // namespace

class TestBoardLayout : public QObject
{
    Q_OBJECT

private slots:
    // Each of the six window sizes for four and for six faces, twelve rows in all.
    void thePlayAreaFillsTheWindowByOneFactor_data()
    {
        QTest::addColumn<bool>("sixFaces");
        QTest::addColumn<QSize>("window");
        const QList<std::pair<const char *, QSize>> sizes = {
            {"design", QSize(801, 559)},        {"1280x1024", QSize(1280, 1024)}, {"1920x1080", QSize(1920, 1061)},
            {"3840x2160", QSize(3840, 2141)}, {"tall 1080x1920", QSize(1080, 1901)}, {"smaller than design", QSize(600, 400)},
        };
        for (const bool six : {false, true})
            for (const auto &[name, size] : sizes)
                QTest::newRow(qPrintable(QStringLiteral("%1 faces, %2").arg(six ? 6 : 4).arg(QLatin1String(name))))
                    << six << size;
    }
    void thePlayAreaFillsTheWindowByOneFactor()
    {
        QFETCH(bool, sixFaces);
        QFETCH(QSize, window);
        BoardFixture f(sixFaces ? BoardConfig::sixFaces() : BoardConfig::fourFaces());
        f.window->resize(801, 559);
        const QList<Look> design = looks(f.window);
        QVERIFY(design.size() > 40);

        f.window->resize(window);
        QCOMPARE(f.window->size(), window);
        // The factor never drops below 1, and the origin is clamped to 0. At 1920 by 1061:
        // 1920/801 ≈ 2.40 and 1061/559 ≈ 1.898, so the factor is 1.898 and the origin is (200, 0).
        // At 600 by 400 the factor stays 1, so the play area keeps its design size at (0, 0).
        const qreal factor = std::max(1.0, std::min(window.width() / 801.0, window.height() / 559.0));
        const QPoint origin(std::max(0, qRound((window.width() - 801 * factor) / 2)),
                            std::max(0, qRound((window.height() - 559 * factor) / 2)));
        if (window == QSize(1920, 1061))
            QVERIFY(factor >= 1.75); // the faces at least that much larger on a full-HD screen

        // The backdrop is the play area: centred, and as large as the factor makes it.
        const QRect area = f.child("img01")->geometry();
        QVERIFY(std::abs(area.left() - origin.x()) <= 1 && std::abs(area.top() - origin.y()) <= 1);
        // The margins left and right of the area must match within 2 pixels, which makes it
        // centred; an area starting at 0 is exempt.
        QVERIFY(std::abs(window.width() - area.right() - 1 - area.left()) <= 2 || area.left() == 0);
        QVERIFY(std::abs(window.height() - area.bottom() - 1 - area.top()) <= 2 || area.top() == 0);

        for (const Look &was : design) {
            QWidget *widget = was.widget;
            const QByteArray name = widget->objectName().toUtf8();
            // Only direct children of the window move by the origin; children of a panel move with
            // their panel and are only scaled.
            const QPoint shift = widget->parentWidget() == f.window ? origin : QPoint();
            const QRect now = widget->geometry();
            // "lblNaam" is 7 characters, so mid(7) pairs, for example, lblNaam3 with imgSmileyB3;
            // the label's x is checked against that face's centre.
            if (name.startsWith("lblNaam")) {
                // Centred under its face.
                const QWidget *face = f.child(QStringLiteral("imgSmileyB") + QString::fromUtf8(name.mid(7)));
                QVERIFY2(std::abs(now.center().x() - face->geometry().center().x()) <= 1, name);
            } else {
                QVERIFY2(std::abs(now.x() - (shift.x() + was.geometry.x() * factor)) <= 1, name);
            }
            QVERIFY2(std::abs(now.y() - (shift.y() + was.geometry.y() * factor)) <= 1,
                     qPrintable(QStringLiteral("%1 %2 %3 %4").arg(QString::fromUtf8(name)).arg(now.y()).arg(shift.y()).arg(was.geometry.y())));
            if (followsItsText(widget)) {
                QVERIFY2(now.width() >= widget->sizeHint().width(), name); // its whole text
            } else {
                QVERIFY2(std::abs(now.width() - was.geometry.width() * factor) <= 1, name);
                QVERIFY2(std::abs(now.height() - was.geometry.height() * factor) <= 1, name);
            }
            // Fonts must scale by exactly the same factor, within a hundredth of a point.
            QVERIFY2(std::abs(widget->font().pointSizeF() - was.points * factor) < 0.01, name);
        }
        // Siblings that stood apart in the design still do.
        for (const Look &a : design)
            for (const Look &b : design)
                if (a.widget != b.widget && a.widget->parentWidget() == b.widget->parentWidget()
                    && !a.geometry.intersects(b.geometry))
                    QVERIFY2(!a.widget->geometry().intersects(b.widget->geometry()),
                             qPrintable(a.widget->objectName() + QStringLiteral(" / ") + b.widget->objectName()));
    }

    void aResizeDuringTheMemorisePhaseKeepsTheTurnAndSharpensThePictures()
    {
        BoardFixture f(BoardConfig::sixFaces());
        f.window->resize(801, 559);
        // Start the game and show the faces, which sets the memorise timer running before the
        // resize.
        qobject_cast<QAbstractButton *>(f.child("cmdStarten"))->click();
        f.showFaces();
        auto *memorise = f.window->findChild<QTimer *>(QStringLiteral("tmrTijd"));
        QVERIFY(memorise->isActive());
        const int timerId = memorise->timerId();
        const std::vector<int> numbers = f.window->model().drawnNumbers();
        QStringList names;
        for (int i = 0; i < 6; ++i)
            names.append(f.window->findChild<QLabel *>(QStringLiteral("lblNaam%1").arg(i))->text());

        f.window->resize(1920, 1061);
        QCOMPARE(memorise->timerId(), timerId); // running on, not started over
        QCOMPARE(f.window->model().drawnNumbers(), numbers);
        for (int i = 0; i < 6; ++i) {
            auto *face = f.window->findChild<QLabel *>(QStringLiteral("imgSmileyB%1").arg(i));
            auto *name = f.window->findChild<QLabel *>(QStringLiteral("lblNaam%1").arg(i));
            QVERIFY(face->isVisible() && name->isVisible());
            QCOMPARE(name->text(), names[i]);
            // The label's width must fit its whole text in the enlarged font.
            QVERIFY(name->width() >= name->fontMetrics().horizontalAdvance(name->text()));
            // Decoded anew at the size it is shown at, not stretched from the small one.
            const QSize picture = face->pixmap().deviceIndependentSize().toSize();
            QVERIFY(picture.width() >= face->width() && picture.height() >= face->height());
            // and still this place's face, as its file gives it at this size.
            const QString file = QStringLiteral("SM%1.gif").arg(f.window->model().place(i).faceNumber);
            // The reference is loaded at the largest size among the question picture and the six
            // places, at the label's pixel ratio. The shown face must equal it pixel for pixel
            // after both images are converted to RGB32.
            QSize shownAt = f.child("imgSmiley")->size();
            for (int place = 0; place < 6; ++place)
                shownAt = shownAt.expandedTo(f.child(QStringLiteral("imgSmileyB%1").arg(place))->size());
            const QPixmap expected = loadPicture(f.paths.picture(file), shownAt, face->devicePixelRatioF());
            QCOMPARE(face->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                     expected.toImage().convertToFormat(QImage::Format_RGB32));
        }
    }
};

QTEST_MAIN(TestBoardLayout)
#include "test_board_layout.moc"
