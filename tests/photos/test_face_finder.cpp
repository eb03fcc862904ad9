/*
 * Checks FaceFinder::findHead against made-up photos from a generator script that also writes each
 * drawn head's box to heads.json. initTestCase must run first: it fills the temporary folder and
 * m_heads, which most later tests read through photo() and drawnHead(). A found head passes when
 * its intersection over union with the drawn box exceeds 0.6. Other tests cover answering in a
 * larger picture's pixels, pictures with no face, and searches from several threads.
 */
#include "photos/FaceFinder.h"

#include <QFile>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <thread>
#include <vector>

using Head = std::optional<QRect>;
Q_DECLARE_METATYPE(Head)

namespace {

// Intersection over union: two 10x10 boxes offset by 5 share 50 pixels of a 150-pixel union,
// giving 0.33; disjoint boxes give 0.
double overlap(QRect a, QRect b)
{
    const QRect both = a.intersected(b);
    const double common = double(both.width()) * both.height();
    return common / (double(a.width()) * a.height() + double(b.width()) * b.height() - common);
}

// Text of a box, or none, so failure messages and equality checks can compare optional heads as
// strings.
QString show(const Head &head)
{
    if (!head)
        return QStringLiteral("none");
    return QStringLiteral("%1,%2 %3x%4").arg(head->x()).arg(head->y()).arg(head->width()).arg(head->height());
}

} // namespace

// Made-up family photos, drawn by the sample generator with each head's box written beside them:
// a close-up, a portrait off to one side, a person standing far off (found only at the second,
// larger look), two people side by side, and a garden without anyone.
class TestFaceFinder : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    // File name to the drawn head's box as [x, y, width, height], read from heads.json.
    QJsonObject m_heads;

    QImage photo(const QString &name) const
    {
        QImageReader reader(m_folder.filePath(name));
        // Turns the image as the file's stored orientation says before it is searched.
        reader.setAutoTransform(true);
        return reader.read();
    }

    Head drawnHead(const QString &name) const
    {
        const QJsonArray box = m_heads.value(name).toArray();
        // A missing name, or an entry that is not four values, counts as no drawn head.
        if (box.size() != 4)
            return std::nullopt;
        return QRect(box[0].toInt(), box[1].toInt(), box[2].toInt(), box[3].toInt());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        QProcess generator;
        generator.start(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral(SMOELTJES_TOOLS_DIR "/make_sample_photos.py"), m_folder.path(), QStringLiteral("--only"),
                         QStringLiteral("Noor.jpeg"), QStringLiteral("Juffrouw Annemarie Jansen.jpg"), QStringLiteral("Papa.jpg"),
                         QStringLiteral("Lucas en Mila.jpg"), QStringLiteral("Onze tuin.jpg")});
        // The generator gets up to two minutes; a timeout, a non-zero exit or a heads.json without
        // exactly five entries stops the test case.
        QVERIFY(generator.waitForFinished(120'000));
        QCOMPARE(generator.exitCode(), 0);
        QFile heads(m_folder.filePath(QStringLiteral("heads.json")));
        QVERIFY(heads.open(QIODevice::ReadOnly));
        m_heads = QJsonDocument::fromJson(heads.readAll()).object();
        QCOMPARE(m_heads.size(), 5);
    }

    void theHeadOfThePersonIsFound_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("close-up") << QStringLiteral("Noor.jpeg");
        QTest::newRow("portrait off to one side") << QStringLiteral("Juffrouw Annemarie Jansen.jpg");
        QTest::newRow("standing far off") << QStringLiteral("Papa.jpg");
        QTest::newRow("two people: the larger head") << QStringLiteral("Lucas en Mila.jpg");
    }

    void theHeadOfThePersonIsFound()
    {
        QFETCH(QString, name);
        const Head drawn = drawnHead(name);
        QVERIFY(drawn);
        const Head found = FaceFinder::findHead(photo(name));
        const QString both = show(found) + QStringLiteral(" for ") + show(drawn);
        QVERIFY2(found && overlap(*found, *drawn) > 0.6, qPrintable(both));
        // Reached only when the check above passed, so found is set; the height must be within a
        // fifth, e.g. under 80 pixels off for a 400-high drawn head.
        QVERIFY2(std::abs(found->height() - drawn->height()) < drawn->height() / 5, qPrintable(both));
    }

    void aGardenWithoutPeopleHasNoHead() { QCOMPARE(show(FaceFinder::findHead(photo(QStringLiteral("Onze tuin.jpg")))), QStringLiteral("none")); }

    // The decoding side looks at a small copy of a camera's photo and crops the photo itself.
    void theHeadIsGivenInThePixelsAskedFor()
    {
        const QImage whole = photo(QStringLiteral("Juffrouw Annemarie Jansen.jpg"));
        const QImage small = whole.scaled(whole.size() / 4, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        const Head inSmall = FaceFinder::findHead(small);
        // The second argument asks for the box in the pixels of a picture four times as large; it
        // must match the small-picture box times four to within 4 pixels, e.g. 100,50 becomes
        // about 400,200.
        const Head inWhole = FaceFinder::findHead(small, small.size() * 4);
        QVERIFY(inSmall && inWhole);
        const QRect expected(inSmall->topLeft() * 4, inSmall->size() * 4);
        const QString both = show(inWhole) + QStringLiteral(" for ") + show(expected);
        QVERIFY2(std::abs(inWhole->x() - expected.x()) <= 4 && std::abs(inWhole->y() - expected.y()) <= 4, qPrintable(both));
        QVERIFY2(std::abs(inWhole->width() - expected.width()) <= 4 && std::abs(inWhole->height() - expected.height()) <= 4,
                 qPrintable(both));
        QVERIFY2(overlap(*inWhole, *drawnHead(QStringLiteral("Juffrouw Annemarie Jansen.jpg"))) > 0.6, qPrintable(both));
    }

    void picturesWithoutAFaceGiveNothing_data()
    {
        QTest::addColumn<QImage>("picture");
        // Each row holds no face: a null image, a uniform grey, a fully transparent image, a
        // two-row sliver and a one-pixel indexed image.
        QImage grey(800, 600, QImage::Format_RGB32);
        grey.fill(Qt::gray);
        QImage clear(300, 300, QImage::Format_ARGB32);
        clear.fill(Qt::transparent);
        QImage sliver(3000, 2, QImage::Format_RGB32);
        sliver.fill(Qt::white);
        QImage dot(1, 1, QImage::Format_Indexed8);
        dot.setColorTable({qRgb(0, 0, 0)});
        dot.fill(0);
        QTest::newRow("null") << QImage();
        QTest::newRow("plain grey") << grey;
        QTest::newRow("transparent") << clear;
        QTest::newRow("a sliver") << sliver;
        QTest::newRow("one pixel") << dot;
    }

    void picturesWithoutAFaceGiveNothing()
    {
        QFETCH(QImage, picture);
        QCOMPARE(show(FaceFinder::findHead(picture)), QStringLiteral("none"));
    }

    // Photos are decoded on several threads: each search finds what it finds alone.
    void searchesOnSeveralThreadsAtOnceFindWhatEachFindsAlone()
    {
        const QStringList names{QStringLiteral("Noor.jpeg"), QStringLiteral("Juffrouw Annemarie Jansen.jpg"),
                                QStringLiteral("Lucas en Mila.jpg"), QStringLiteral("Onze tuin.jpg")};
        std::vector<QImage> pictures;
        std::vector<Head> alone;
        for (const QString &name : names) {
            pictures.push_back(photo(name));
            alone.push_back(FaceFinder::findHead(pictures.back()));
        }
        // Sized before any thread starts, so each thread writes only its own slot and no element
        // moves; all threads are joined before the results are read.
        std::vector<Head> together(pictures.size());
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < pictures.size(); ++i)
            threads.emplace_back([&, i] { together[i] = FaceFinder::findHead(pictures[i]); });
        for (std::thread &thread : threads)
            thread.join();
        for (std::size_t i = 0; i < pictures.size(); ++i)
            QCOMPARE(show(together[i]), show(alone[i]));
    }
};

// Runs with a core application only, without a GUI application.
QTEST_GUILESS_MAIN(TestFaceFinder)
#include "test_face_finder.moc"
