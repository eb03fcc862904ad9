#include "game/BoardDesign.h"
#include "support/BoardFixture.h"
#include "support/NamedFaces.h"
#include "support/RecordingSpeech.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace {

// A family's photos (none of them there: each stands as its placeholder) with the longest names.
const NamedFaces longNamedPhotos({QStringLiteral("Maximiliaan"), QStringLiteral("Anne-Sophie"), QStringLiteral("Opa Jan"),
                                  QStringLiteral("Wilhelmina"), QStringLiteral("Oma Geertruida"), QStringLiteral("Jan-Willem"),
                                  QStringLiteral("Bartholomeus"), QStringLiteral("WWWWWWWWWWWWWWWWWWWWWW"), QStringLiteral("Emma")});

// The board's factor on a full-HD screen: the one its tile sizes are promised at.
constexpr qreal fullHdFactor = 1080.0 / 559.0;

// A board over the shipped pictures, its settings in a folder of its own. With SMOELTJES_SHOTS
// naming a folder (and a real screen), it is shown full screen and every phase is saved there.
struct SizesFixture : BoardWindowFixture<RecordingSpeech>
{
    SizesFixture(int faces, QSize screen, bool photos)
        : BoardWindowFixture(QStringLiteral(SMOELTJES_RUNTIME_DIR))
    {
        Opening how;
        how.settingsFolder = settings.path();
        if (photos)
            how.faces = &longNamedPhotos;
        open(faces == 6 ? BoardConfig::sixFaces() : BoardConfig::fourFaces(), how);
        if (!shots.isEmpty()) {
            window->showFullScreen();
            if (!QTest::qWaitForWindowExposed(window))
                qWarning("the board did not show");
            QTest::qWait(1500);
        } else {
            window->resize(screen);
        }
    }
    qreal factor() const { return window->property("designScale").toReal(); }
    QWidget *shown(const QString &name) const
    {
        QWidget *widget = child(name);
        return widget->isVisible() ? widget : nullptr;
    }
    void shoot(const QString &phase) const
    {
        if (shots.isEmpty())
            return;
        QTest::qWait(300);
        const QString name = QStringLiteral("%1-%2faces-%3x%4-%5.png")
                                 .arg(QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char(' '), 2))
                                 .arg(model().config().faceCount)
                                 .arg(window->width())
                                 .arg(window->height())
                                 .arg(phase);
        window->screen()->grabWindow(0).save(QDir(shots).filePath(name.simplified().replace(QLatin1Char(' '), QLatin1Char('-'))));
    }

    QTemporaryDir settings;
    QString shots = qEnvironmentVariable("SMOELTJES_SHOTS");
};

QRect grown(const QRect &rect, int by)
{
    return rect.adjusted(-by, -by, by, by);
}

QString describe(const QWidget *widget)
{
    const QRect r = widget->geometry();
    return QStringLiteral("%1 %2,%3 %4x%5").arg(widget->objectName()).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// How far apart two rectangles that do not meet lie, along the axis they are apart on.
int apart(const QRect &a, const QRect &b)
{
    return std::max({b.top() - a.bottom() - 1, a.top() - b.bottom() - 1, b.left() - a.right() - 1, a.left() - b.right() - 1});
}

// The width of the ring's line on screen, from the style sheet it is drawn with.
int ringLine(const QWidget *ring)
{
    static const QRegularExpression border(QStringLiteral("border:\\s*(\\d+)px"));
    return border.match(ring->styleSheet()).captured(1).toInt();
}

// What the faces must keep clear of: everything else that may be drawn on the board.
const QStringList decorations = {
    QStringLiteral("img02"),      QStringLiteral("lblStarten"), QStringLiteral("cmdStarten"), QStringLiteral("cmdKlaar"),
    QStringLiteral("shp1"),       QStringLiteral("fraSmiley"),  QStringLiteral("verdictPanel"), QStringLiteral("verdictStars"),
};

} // namespace

class TestBoardSizes : public QObject
{
    Q_OBJECT

private:
    // The faces while they are memorised, with `spoken` ringed: their size, their gaps, their columns,
    // their names, and nothing else over them or between them.
    static void checkFaces(SizesFixture &f, QSize screen, int spoken)
    {
        const int faces = f.model().config().faceCount;
        const qreal factor = f.factor();
        const int gap = int(std::floor(12 * factor));
        QList<QRect> tiles;
        QList<QWidget *> names;
        for (int i = 0; i < faces; ++i) {
            QWidget *tile = f.child(QStringLiteral("imgSmileyB%1").arg(i));
            QVERIFY2(tile->isVisible(), qPrintable(describe(tile)));
            tiles.append(tile->geometry());
            names.append(f.child(QStringLiteral("lblNaam%1").arg(i)));
            QVERIFY(names.last()->isVisible());
        }

        // Larger than they were by at least a third, in proportion to the screen.
        const int promised = faces == 6 ? 280 : 330;
        const qreal today = 253.0 * 240.0 * std::pow(factor / fullHdFactor, 2);
        for (const QRect &tile : tiles) {
            // Edges are scaled, not sizes: a pixel either way.
            QVERIFY(std::abs(tile.width() - tiles[0].width()) <= 1 && std::abs(tile.height() - tiles[0].height()) <= 1);
            QVERIFY2(tile.height() >= std::floor(promised * factor / fullHdFactor), qPrintable(QString::number(tile.height())));
            QVERIFY(tile.width() * tile.height() >= 1.3 * today);
        }
        if (screen == QSize(1920, 1080))
            for (const QRect &tile : tiles)
                QVERIFY(tile.height() >= promised);

        // In straight rows and columns.
        QSet<int> lefts, tops;
        for (const QRect &tile : tiles) {
            lefts.insert(tile.left());
            tops.insert(tile.top());
        }
        QCOMPARE(int(lefts.size()), faces / 2);
        QCOMPARE(int(tops.size()), 2);

        const QRect area = f.child("img01")->geometry();
        for (int i = 0; i < faces; ++i) {
            const QRect tile = tiles[i];
            const QRect name = names[i]->geometry();
            // Its name under it, clear of it, within its width and its room, inside the play area.
            QVERIFY2(name.top() - tile.bottom() - 1 >= gap, qPrintable(describe(names[i])));
            QVERIFY2(name.left() >= tile.left() && name.right() <= tile.right(), qPrintable(describe(names[i])));
            QVERIFY(name.width() <= f.window->property("designScale").toReal() * px(BoardDesign::nameRoom) + 1);
            QVERIFY(area.contains(name) && area.contains(tile));
            for (int j = 0; j < faces; ++j) {
                if (j != i)
                    QVERIFY2(!grown(tiles[j], gap).intersects(name), qPrintable(describe(names[i])));
            }
            for (const QString &decoration : decorations) {
                if (QWidget *shown = f.shown(decoration))
                    QVERIFY2(!shown->geometry().intersects(tile), qPrintable(describe(shown) + QStringLiteral(" over face %1").arg(i)));
            }
        }

        // The ring round the face being named and its name, clear of both, and of every other.
        QWidget *ring = f.child("shpNaam");
        QCOMPARE(ring->isVisible(), spoken >= 0);
        if (spoken >= 0) {
            const QRect inside = grown(ring->geometry(), -ringLine(ring));
            QVERIFY2(inside.contains(grown(tiles[spoken], gap)), qPrintable(describe(ring)));
            QVERIFY2(inside.contains(grown(names[spoken]->geometry(), gap)), qPrintable(describe(ring)));
            QVERIFY(area.contains(ring->geometry()));
            for (int j = 0; j < faces; ++j) {
                if (j == spoken)
                    continue;
                QVERIFY2(!grown(ring->geometry(), gap).intersects(tiles[j]), qPrintable(describe(ring)));
                QVERIFY2(!grown(ring->geometry(), gap).intersects(names[j]->geometry()), qPrintable(describe(ring)));
            }
        }

        // Nothing of a picture between the faces: a plain panel lies under all of them, above the backdrop.
        QWidget *backdrop = f.child("img01");
        if (backdrop->isVisible()) {
            QWidget *panel = f.child("shpGezichten");
            QVERIFY(panel->isVisible());
            const QObjectList &order = f.window->children();
            QVERIFY(order.indexOf(panel) > order.indexOf(backdrop));
            QRect all;
            for (int i = 0; i < faces; ++i)
                all |= tiles[i] | names[i]->geometry() | grown(tiles[i], gap + ringLine(ring));
            QVERIFY2(panel->geometry().contains(all), qPrintable(describe(panel)));
        }
        if (spoken == 0) {
            const QRect inside = grown(ring->geometry(), -ringLine(ring));
            int others = INT_MAX;
            for (int j = 1; j < faces; ++j)
                others = std::min({others, apart(ring->geometry(), tiles[j]), apart(ring->geometry(), names[j]->geometry())});
            qInfo("%s: tile %dx%d at factor %.3f; tile to name %d px, tile to ring %d px, name to ring %d px, "
                  "ring to other faces and names %d px",
                  QTest::currentDataTag(), tiles[0].width(), tiles[0].height(), factor,
                  names[0]->geometry().top() - tiles[0].bottom() - 1, tiles[0].top() - inside.top(),
                  inside.bottom() - names[0]->geometry().bottom(), others);
        }
    }

private slots:
    void theFacesComeFirstAtEveryScreenSize_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("faces");
        QTest::addColumn<bool>("clock");
        QTest::addColumn<bool>("photos");
        for (const QSize screen : {QSize(1280, 1024), QSize(1920, 1080), QSize(3840, 2160)})
            for (const int faces : {4, 6})
                for (const auto &[clock, photos] : {std::pair(true, false), std::pair(false, false), std::pair(true, true)})
                    QTest::newRow(qPrintable(QStringLiteral("%1x%2 %3 %4")
                                                 .arg(screen.width())
                                                 .arg(screen.height())
                                                 .arg(faces)
                                                 .arg(photos ? QStringLiteral("long-names")
                                                             : clock ? QStringLiteral("klok") : QStringLiteral("zonder-klok"))))
                        << screen << faces << clock << photos;
    }
    // Every phase of a turn on both boards, with the clock, with none chosen on the settings panel
    // during the game (which brings the backdrop back behind the faces), and on photos with long names.
    void theFacesComeFirstAtEveryScreenSize()
    {
        QFETCH(QSize, screen);
        QFETCH(int, faces);
        QFETCH(bool, clock);
        QFETCH(bool, photos);
        SizesFixture f(faces, screen, photos);
        if (f.shots.isEmpty())
            QCOMPARE(f.window->size(), screen);
        f.shoot(QStringLiteral("1-waiting"));
        for (const QString &decoration : decorations)
            if (QWidget *shown = f.shown(decoration))
                QVERIFY2(f.child("img01")->geometry().contains(shown->geometry()), qPrintable(describe(shown)));

        f.child<QAbstractButton>("cmdStarten")->click();
        if (!clock) {
            f.child<QAbstractButton>("imgInstellen")->click();
            f.child<QAbstractButton>("optTempo2")->click();
            f.child<QAbstractButton>("cmdInstellen")->click();
            QCOMPARE(f.model().tempo(), Tempo::ZonderKlok);
        }
        f.showFaces();
        for (int place = 0; place < faces; ++place) {
            checkFaces(f, screen, place);
            if (QTest::currentTestFailed())
                return;
            if (place == 0)
                f.shoot(QStringLiteral("2-memorising"));
            f.clock.advance(f.model().nameStepInterval());
            fire(f.timer("tmrNamen"));
            f.speech.speakingNow = false;
            fire(f.timer("tmrNamen"));
            f.clock.advance(NameCaller::gapMilliseconds);
            fire(f.timer("tmrNamen"));
        }
        checkFaces(f, screen, -1);
        if (QTest::currentTestFailed())
            return;

        if (clock)
            f.memorise();
        else
            f.child<QAbstractButton>("cmdKlaar")->click();
        QCOMPARE(f.model().phase(), BoardModel::Phase::Asking);
        f.shoot(QStringLiteral("3-asking"));
        // The question's picture and panel beside each other, in the play area.
        QWidget *picture = f.child("img02");
        QWidget *question = f.child("fraSmiley");
        QVERIFY(question->isVisible());
        QVERIFY(f.child("img01")->geometry().contains(question->geometry()));
        if (picture->isVisible())
            QVERIFY2(!picture->geometry().intersects(question->geometry()), qPrintable(describe(picture)));

        f.child<QAbstractButton>("cmdControleer")->click();
        QCOMPARE(f.model().phase(), BoardModel::Phase::Judged);
        // The verdict on the board, inside the play area and clear of the face it judges.
        QWidget *verdict = f.child("verdictPanel");
        QVERIFY(verdict->isVisible());
        QVERIFY(f.dialogs.shown.isEmpty());
        QVERIFY2(f.child("img01")->geometry().contains(verdict->geometry()), qPrintable(describe(verdict)));
        QVERIFY2(!picture->isVisible() || !picture->geometry().intersects(verdict->geometry()), qPrintable(describe(picture)));
        f.shoot(QStringLiteral("4-judged"));
    }
};

QTEST_MAIN(TestBoardSizes)
#include "test_board_sizes.moc"
