#include "game/ShownName.h"
#include "photos/PhotoName.h"
#include "photos/PhotoSet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}

QStringList names(const PhotoSet &set)
{
    QStringList list;
    for (const PhotoSet::Photo &photo : set.photos())
        list << photo.name;
    return list;
}

} // namespace

class TestPhotoSet : public QObject
{
    Q_OBJECT

private slots:
    void aFileNameGivesTheNameOfThePerson_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Emma.jpg" << "Emma";
        QTest::newRow("two words") << "Opa Jan.png" << "Opa Jan";
        QTest::newRow("extension in capitals") << "Noor.JPEG" << "Noor";
        QTest::newRow("spaces around") << "  Sanne  .jpg" << "Sanne";
        QTest::newRow("double space inside") << "Tante  Els.bmp" << "Tante Els";
        QTest::newRow("line break inside") << "Lien\nMaas.gif" << "Lien Maas";
        QTest::newRow("number in brackets") << "Emma (2).jpg" << "Emma";
        QTest::newRow("brackets without space") << "Emma(12).jpg" << "Emma";
        QTest::newRow("number after underscore") << "Emma_2.png" << "Emma";
        QTest::newRow("number after space") << "Opa Jan 3.webp" << "Opa Jan";
        QTest::newRow("number glued to the name stays") << "Emma2.jpg" << "Emma2";
        QTest::newRow("number in the middle stays") << "Groep 7 juf.jpg" << "Groep 7 juf";
        QTest::newRow("only a number") << "(3).jpg" << "(3)";
        QTest::newRow("dots inside stay") << "J.P. de Wit.jpg" << "J.P. de Wit";
        QTest::newRow("accents") << QStringLiteral("Anaïs (2).JPG") << QStringLiteral("Anaïs");
        QTest::newRow("accent as separate mark") << QStringLiteral("Zoe\u0308.jpg") << QStringLiteral("Zoë");
        QTest::newRow("emoji") << QStringLiteral("\U0001F436 Bobby.png") << QStringLiteral("\U0001F436 Bobby");
        QTest::newRow("only dots") << "....jpg" << "";
        QTest::newRow("only an underscore and dots") << "_ ..png" << "";
    }

    void aFileNameGivesTheNameOfThePerson()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, name);
        QCOMPARE(PhotoName::fromFileName(fileName), name);
    }

    void longNamesAreCutOnScreenOnly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("twenty fits") << "Juf Annemarie Jansen" << "Juf Annemarie Jansen";
        QTest::newRow("longer is cut") << "Juffrouw Annemarie Jansen" << QStringLiteral("Juffrouw Annemarie\u2026");
        QTest::newRow("an emoji is never split")
            << QStringLiteral("Oma Riet en Opa Kee\U0001F436") << QStringLiteral("Oma Riet en Opa Kee\u2026");
    }

    void longNamesAreCutOnScreenOnly()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QCOMPARE(shownName(name), shown);
    }

    void theFolderGivesOnePhotoAPersonInNameOrder()
    {
        QTemporaryDir dir;
        const QDir folder(dir.path());
        for (const char *file : {"Emma.jpg", "emma (2).png", "Emma_3.JPG", "Bram.PNG", ".verborgen.jpg",
                                 "notities.txt", "Anna.jpeg", "Anna (2).jpg", "Zoë.gif", "Daan.tiff", "....jpg"})
            touch(folder.filePath(QString::fromUtf8(file)));
        QVERIFY(folder.mkpath(QStringLiteral("klas")));
        touch(folder.filePath(QStringLiteral("klas/Kees.jpg")));
        QVERIFY(folder.mkpath(QStringLiteral("Map.jpg")));

        QStringList asked;
        const PhotoSet set = PhotoSet::scan(dir.path(), [&](const QString &path) {
            asked << QFileInfo(path).fileName();
            return !path.endsWith(QStringLiteral("Anna.jpeg"));
        });
        QVERIFY(set.folderExists());
        QCOMPARE(names(set), QStringList({"Anna", "Bram", "Emma", QStringLiteral("Zoë")}));
        QCOMPARE(QFileInfo(set.photos()[0].path).fileName(), QStringLiteral("Anna (2).jpg"));
        QCOMPARE(QFileInfo(set.photos()[2].path).fileName(), QStringLiteral("Emma.jpg"));
        QCOMPARE(set.sameNameCount(), 2);
        QCOMPARE(set.unreadableCount(), 1);
        QCOMPARE(set.beyondLimitCount(), 0);
        QVERIFY(!set.enoughToPlay());
        // Files already known to be a second photo of someone are not even looked into.
        QCOMPARE(asked, QStringList({"Anna.jpeg", "Anna (2).jpg", "Bram.PNG", "Emma.jpg", QStringLiteral("Zoë.gif")}));
    }

    void theFirstTwoHundredByNameAreUsed()
    {
        QTemporaryDir dir;
        for (int i = 204; i >= 0; --i)
            touch(QDir(dir.path()).filePath(QStringLiteral("Kind%1.jpg").arg(i)));
        int looked = 0;
        const PhotoSet set = PhotoSet::scan(dir.path(), [&](const QString &) { return ++looked > 0; });
        QCOMPARE(set.count(), 200);
        QCOMPARE(set.photos().front().name, QStringLiteral("Kind0"));
        QCOMPARE(set.photos()[2].name, QStringLiteral("Kind2"));
        QCOMPARE(set.photos().back().name, QStringLiteral("Kind199"));
        QCOMPARE(set.beyondLimitCount(), 5);
        QCOMPARE(looked, 200);
    }

    void theCountLineSaysWhatIsThereOrWhatIsMissing()
    {
        QTemporaryDir dir;
        const QString missing = QDir(dir.path()).filePath(QStringLiteral("Afbeeldingen/Smoeltjes"));
        const PhotoSet none = PhotoSet::scan(missing, {});
        QVERIFY(!none.folderExists());
        QCOMPARE(none.folderLabel(), QStringLiteral("Afbeeldingen/Smoeltjes"));
        QCOMPARE(none.countLine(), QStringLiteral("Zet minstens 6 foto's in Afbeeldingen/Smoeltjes."));

        QVERIFY(QDir().mkpath(missing));
        touch(QDir(missing).filePath(QStringLiteral("Opa.jpg")));
        touch(QDir(missing).filePath(QStringLiteral("Opa (2).jpg")));
        const PhotoSet one = PhotoSet::scan(missing, {});
        QCOMPARE(one.countLine(),
                 QStringLiteral("1 foto gevonden. Zet er minstens 6 in Afbeeldingen/Smoeltjes. "
                                "Overgeslagen: 1 met dezelfde naam."));

        for (const char *name : {"Bo", "Cas", "Dirk", "Eva", "Fien", "Gijs"})
            touch(QDir(missing).filePath(QLatin1String(name) + QStringLiteral(".png")));
        touch(QDir(missing).filePath(QStringLiteral("Kapot.png")));
        const PhotoSet enough = PhotoSet::scan(missing, [](const QString &path) { return !path.contains("Kapot"); });
        QVERIFY(enough.enoughToPlay());
        QCOMPARE(enough.countLine(),
                 QStringLiteral("7 foto's gevonden. Overgeslagen: 1 met dezelfde naam, 1 onleesbaar."));
    }
};

QTEST_GUILESS_MAIN(TestPhotoSet)
#include "test_photo_set.moc"
