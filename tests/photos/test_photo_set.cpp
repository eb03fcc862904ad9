/*
 * Tests how a folder scan turns file names into shown and spoken names, keeps one photo per person
 * in name order, pairs photos with sound files and passes over what it cannot use, each with a
 * reason. PhotoSet::scan takes the folder and a check to run on each candidate file. The tests
 * pass lambdas that record what was asked or return a chosen Reason, the opens helper that tries
 * the path with PhotoFile, or an empty check, under which every candidate is taken. The helpers
 * make files either through Qt or from raw bytes, so that names that are not UTF-8 can be tested
 * as well.
 */
#include "game/ShownName.h"
#include "photos/FileNames.h"
#include "photos/PhotoFile.h"
#include "photos/PhotoName.h"
#include "photos/PhotoFaces.h"
#include "photos/PhotoRecording.h"
#include "photos/PhotoSet.h"
#include "game/NameCaller.h"

#include "support/RecordingSpeech.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <dirent.h>
#include <unistd.h>

namespace {

// Writes one byte, so the file is not empty; its content is never a real picture, so every test
// checks names and order rather than decoding.
void touch(const QString &path)
{
    QFile file(path);
    // QVERIFY returns only from this helper on failure; the calling test goes on and fails later
    // at its own comparisons.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}

// Collects the names in the set's own order, so a comparison of lists checks the order as well as
// the contents.
QStringList names(const PhotoSet &set)
{
    QStringList list;
    for (const PhotoSet::Photo &photo : set.photos())
        list << photo.name;
    return list;
}

// A file whose name is bytes as they are on disk, UTF-8 or not.
void touchBytes(const QString &folder, const QByteArray &name)
{
    // The path is joined as bytes and never passes through QString, so a name that is not UTF-8
    // reaches the disk unchanged.
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    std::FILE *f = std::fopen(path.constData(), "wb");
    QVERIFY(f);
    std::fputs("x", f);
    std::fclose(f);
}

// Qt cannot name files whose names are not UTF-8, so it cannot remove them either.
void removeFilesOf(const QString &folder)
{
    // readdir gives the raw names and unlinkat removes them by those bytes; names starting with a
    // dot are skipped, which covers "." and "..".
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    QVERIFY(dir);
    while (const dirent *entry = ::readdir(dir))
        if (entry->d_name[0] != '.')
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    ::closedir(dir);
}

// Opens the file as the picture code does: it must be found by the path the set holds.
std::optional<PhotoSet::Reason> opens(const QString &path)
{
    // Any PhotoFile problem is turned into NoAccess, so a file the set held under a wrong path
    // would end up among the skipped files instead of the photos.
    return PhotoFile(path).problem() == PhotoFile::Problem::None ? std::nullopt
                                                                  : std::optional(PhotoSet::Reason::NoAccess);
}

} // namespace

class TestPhotoSet : public QObject
{
    Q_OBJECT

private slots:
    // Copy numbers at the end, written as "(2)", "_2" or " 3", are dropped, but one glued to the
    // name or standing in the middle stays; a name made of nothing but a number is kept whole.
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
        // The separate diaeresis is joined to its letter, so this name equals the one typed with
        // ö.
        QTest::newRow("accent as separate mark") << QStringLiteral("Zoe\u0308.jpg") << QStringLiteral("Zoë");
        QTest::newRow("emoji") << QStringLiteral("\U0001F436 Bobby.png") << QStringLiteral("\U0001F436 Bobby");
        QTest::newRow("only dots") << "....jpg" << "";
        QTest::newRow("only an underscore and dots") << "_ ..png" << "";
        QTest::newRow("a bell is dropped") << QStringLiteral("Bo\aaz.jpg") << QStringLiteral("Boaz");
        // Names with nothing visible left come out empty; the scan test below shows that such a
        // file is then passed over.
        QTest::newRow("only zero-width joiners") << QStringLiteral("\u200d\u200d\u200d.jpg") << QString();
        QTest::newRow("zero-width space and a mark") << QStringLiteral("\u200b\u0308 .png") << QString();
        QTest::newRow("an emoji alone") << QStringLiteral("\U0001F600.png") << QStringLiteral("\U0001F600");
        QTest::newRow("unknown bytes shown replaced") << QStringLiteral("Zo\ufffd.jpg") << QStringLiteral("Zo\ufffd");
    }

    void aFileNameGivesTheNameOfThePerson()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, name);
        QCOMPARE(PhotoName::fromFileName(fileName), name);
    }

    // A pronunciation is only taken from brackets at the end of the name, before any copy number;
    // empty, invisible or unclosed brackets leave both names the same as without them.
    void aPronunciationInBracketsIsSpokenNotShown_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("none") << "Emma.jpg" << "Emma" << "Emma";
        QTest::newRow("Sophie") << "Sophie [Sofie].jpg" << "Sophie" << "Sofie";
        QTest::newRow("no space before") << "Ryan[Rajen].png" << "Ryan" << "Rajen";
        QTest::newRow("spaces inside") << "Joshua [ Dzjosjoea ].jpg" << "Joshua" << "Dzjosjoea";
        QTest::newRow("copy number after") << "Chloé [Kloowie] (2).jpg" << QStringLiteral("Chloé") << "Kloowie";
        QTest::newRow("copy number before") << "Jayden 2 [Djeeden].jpg" << "Jayden" << "Djeeden";
        QTest::newRow("two words said") << "Meester Abdelkader [Meester Abdel].jpg" << "Meester Abdelkader"
                                        << "Meester Abdel";
        // With nothing in front of the brackets, the pronunciation is also the name that is shown.
        QTest::newRow("only the brackets") << "[Sofie].jpg" << "Sofie" << "Sofie";
        QTest::newRow("empty brackets") << "Sophie [].jpg" << "Sophie" << "Sophie";
        QTest::newRow("not closed") << "Sophie [Sofie.jpg" << "Sophie [Sofie" << "Sophie [Sofie";
        QTest::newRow("brackets in the middle stay") << "Sophie [Sofie] de Vries.jpg" << "Sophie [Sofie] de Vries"
                                                     << "Sophie [Sofie] de Vries";
        QTest::newRow("invisible pronunciation") << QStringLiteral("Stephanie [\u200d].jpg") << "Stephanie"
                                                 << "Stephanie";
    }

    void aPronunciationInBracketsIsSpokenNotShown()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, name);
        QFETCH(QString, spoken);
        QCOMPARE(PhotoName::fromFileName(fileName), name);
        QCOMPARE(PhotoName::spokenFromFileName(fileName), spoken);
    }

    // "Juf Annemarie Jansen" is 20 UTF-16 units and is shown whole; a longer name keeps at most 19
    // units and adds an ellipsis.
    void longNamesAreCutOnScreenOnly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("twenty fits") << "Juf Annemarie Jansen" << "Juf Annemarie Jansen";
        QTest::newRow("longer is cut") << "Juffrouw Annemarie Jansen" << QStringLiteral("Juffrouw Annemarie\u2026");
        // "Oma Riet en Opa Kee" is 19 units and the dog emoji adds two more, 21 in all, so the cut
        // falls before the emoji and not between its two halves.
        QTest::newRow("an emoji is never split")
            << QStringLiteral("Oma Riet en Opa Kee\U0001F436") << QStringLiteral("Oma Riet en Opa Kee\u2026");
    }

    void longNamesAreCutOnScreenOnly()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QCOMPARE(shownName(name), shown);
    }

    // Emma.jpg, "emma (2).png" and Emma_3.JPG all name Emma regardless of case; Emma.jpg is the
    // one kept and the other two are reported as duplicates of it.
    void theFolderGivesOnePhotoAPersonInNameOrder()
    {
        QTemporaryDir dir;
        const QDir folder(dir.path());
        for (const char *file : {"Emma.jpg", "emma (2).png", "Emma_3.JPG", "Bram.PNG", ".verborgen.jpg",
                                 "notities.txt", "Anna.jpeg", "Anna (2).jpg", "Zoë.gif", "Daan.tiff", "....jpg"})
            touch(folder.filePath(QString::fromUtf8(file)));
        QVERIFY(folder.mkpath(QStringLiteral("klas")));
        touch(folder.filePath(QStringLiteral("klas/Kees.jpg")));
        // A folder whose name ends in .jpg must be neither taken as a photo nor reported.
        QVERIFY(folder.mkpath(QStringLiteral("Map.jpg")));

        QStringList asked;
        // Anna.jpeg fails its check, so the next Anna file, "Anna (2).jpg", is asked and becomes
        // Anna's photo.
        const PhotoSet set = PhotoSet::scan(dir.path(), [&](const QString &path) -> std::optional<PhotoSet::Reason> {
            asked << QFileInfo(path).fileName();
            if (path.endsWith(QStringLiteral("Anna.jpeg")))
                return PhotoSet::Reason::Damaged;
            return std::nullopt;
        });
        QVERIFY(set.folderExists());
        QCOMPARE(names(set), QStringList({"Anna", "Bram", "Emma", QStringLiteral("Zoë")}));
        QCOMPARE(QFileInfo(set.photos()[0].path).fileName(), QStringLiteral("Anna (2).jpg"));
        QCOMPARE(QFileInfo(set.photos()[2].path).fileName(), QStringLiteral("Emma.jpg"));
        // Four photos are fewer than the six that the count line asks for, so the set is not
        // enough to play.
        QVERIFY(!set.enoughToPlay());
        // Files already known to be a second photo of someone are not even looked into.
        QCOMPARE(asked, QStringList({"Anna.jpeg", "Anna (2).jpg", "Bram.PNG", "Emma.jpg", QStringLiteral("Zoë.gif")}));
        // Passed over, in name order, each with its reason; the text file and the folders are no faults.
        QCOMPARE(set.skippedLines(), QStringList({"Anna.jpeg: beschadigd of niet helemaal",
                                                  "Daan.tiff: dit soort bestand kan Smoeltjes niet lezen",
                                                  "emma (2).png: dezelfde naam als Emma.jpg",
                                                  "Emma_3.JPG: dezelfde naam als Emma.jpg"}));
    }

    // A sound file with a photo's base name is its recording, whatever the case of its name and
    // however the name is said; WAV before the other kinds. The voice is told, by spoken name.
    void aSoundFileWithAPhotosBaseNameIsItsRecording()
    {
        // Emma has both an MP3 and a WAV file, and the WAV is taken. "Bram (2).opus" does not
        // match the base name "Bram", Kees.flac has no photo, and Anna.mid is not used as Anna's
        // recording.
        QTemporaryDir dir;
        const QDir folder(dir.path());
        for (const char *file : {"Emma.jpg", "Emma.mp3", "emma.WAV", "Sophie [Sofie].jpg", "Sophie [Sofie].ogg",
                                 "Bram.png", "Bram.txt", "Bram (2).opus", "Kees.flac", "Anna.png", "Anna.mid"})
            touch(folder.filePath(QString::fromUtf8(file)));
        // An empty check takes every candidate file, so all four photos remain.
        const PhotoSet set = PhotoSet::scan(dir.path(), {});
        QCOMPARE(names(set), QStringList({"Anna", "Bram", "Emma", "Sophie"}));
        QStringList recordings;
        for (const PhotoSet::Photo &photo : set.photos())
            recordings << QFileInfo(photo.recording).fileName();
        QCOMPARE(recordings, QStringList({"", "", "emma.WAV", "Sophie [Sofie].ogg"}));
        QCOMPARE(set.photos()[3].recording, dir.path() + QStringLiteral("/Sophie [Sofie].ogg"));

        QStringList log;
        RecordingSpeech speech(log);
        NameCaller caller(speech);
        // Recordings are handed to the speech object under the spoken name, so Sophie's recording
        // is filed as "Sofie".
        caller.prepareEveryName(PhotoFaces(set));
        QCOMPARE(speech.recordings, (Speech::Recordings{{"Emma", dir.path() + QStringLiteral("/emma.WAV")},
                                                        {"Sofie", dir.path() + QStringLiteral("/Sophie [Sofie].ogg")}}));

        // A recording made in the game is written beside the photo, by the photo's whole base name.
        QCOMPARE(PhotoRecording::pathFor(QStringLiteral("/klas/Sophie [Sofie].jpg")), QStringLiteral("/klas/Sophie [Sofie].wav"));
        // Only the file's own suffix is replaced: the dot in the folder name "klas.2024" is left
        // alone, and a name without a suffix simply gets ".wav" added.
        QCOMPARE(PhotoRecording::pathFor(QStringLiteral("/klas.2024/Emma")), QStringLiteral("/klas.2024/Emma.wav"));
    }

    // File names are bytes: one that is not UTF-8 is still a photo, shown with its odd bytes
    // replaced, and its file opens by the path the set holds. Names with nothing visible in them
    // are passed over with a reason.
    void oddFileNamesAreCountedAndNamed()
    {
        // Eight plain names plus the Latin-1 one, the one with a stray byte and the one with a
        // bell make eleven photos; the name of only joiners is the single file skipped.
        QTemporaryDir dir;
        for (const char *name : {"Anna.jpg", "Bram.jpg", "Cas.jpg", "Dirk.jpg", "Eva.jpg", "Fien.jpg", "Gijs.jpg",
                                 "Hanna.jpg"})
            touchBytes(dir.path(), name);
        touchBytes(dir.path(), "Zo\xeb.jpg");              // Latin-1
        touchBytes(dir.path(), "J\xc3\xbcrgen \xff.png");   // UTF-8 and a stray byte
        touchBytes(dir.path(), "\xe2\x80\x8d\xe2\x80\x8d.jpg"); // two zero-width joiners
        touchBytes(dir.path(), "Bel\x07la.jpg");
        // opens must succeed for each of the eleven photos, which proves that each held path still
        // leads to the file with its original bytes.
        const PhotoSet set = PhotoSet::scan(dir.path(), opens);
        QCOMPARE(set.count(), 11);
        QVERIFY(names(set).contains(QStringLiteral("Zo\ufffd")));
        QVERIFY(names(set).contains(QStringLiteral("Jürgen \ufffd")));
        QVERIFY(names(set).contains(QStringLiteral("Bella")));
        QCOMPARE(set.skippedLines(), QStringList({QStringLiteral("\u200d\u200d.jpg: geen naam om te tonen")}));
        QCOMPARE(set.countLine(), QStringLiteral("11 foto's gevonden. 1 bestand overgeslagen."));
        // These files are removed by their bytes first, because the temporary folder's cleanup
        // goes through Qt, which cannot name them.
        removeFilesOf(dir.path());
        // The name mixes valid UTF-8 with sequences that are not, and toBytes must give back every
        // original byte after fromBytes.
        QCOMPARE(FileNames::toBytes(FileNames::fromBytes("Zo\xeb \xc3\xbc\xf0\x9f\x98\x80\xed\xa0\x80.jpg")),
                 QByteArray("Zo\xeb \xc3\xbc\xf0\x9f\x98\x80\xed\xa0\x80.jpg"));
    }

    // 205 files named Kind0 to Kind204 are offered; the first 200 in name order are kept and the
    // other five are skipped for being over the limit.
    void theFirstTwoHundredByNameAreUsed()
    {
        QTemporaryDir dir;
        // They are created in reverse order, so the order that comes out depends on the sort and
        // not on the order of the folder listing.
        for (int i = 204; i >= 0; --i)
            touch(QDir(dir.path()).filePath(QStringLiteral("Kind%1.jpg").arg(i)));
        int looked = 0;
        const PhotoSet set = PhotoSet::scan(dir.path(), [&](const QString &) -> std::optional<PhotoSet::Reason> {
            ++looked;
            return std::nullopt;
        });
        QCOMPARE(set.count(), 200);
        QCOMPARE(set.photos().front().name, QStringLiteral("Kind0"));
        // Kind2 at index 2 and Kind199 as the last photo show numbers sorted by value; in a plain
        // text sort Kind10 would come before Kind2.
        QCOMPARE(set.photos()[2].name, QStringLiteral("Kind2"));
        QCOMPARE(set.photos().back().name, QStringLiteral("Kind199"));
        QCOMPARE(set.skipped().size(), std::size_t(5));
        QCOMPARE(set.skippedLines().front(), QStringLiteral("Kind200.jpg: meer dan 200 foto's"));
        // The check ran only 200 times, so files over the limit are never looked into.
        QCOMPARE(looked, 200);
    }

    void theCountLineSaysWhatIsThereOrWhatIsMissing()
    {
        QTemporaryDir dir;
        // The folder does not exist yet; the label and the count line name it by the last two
        // parts of its path.
        const QString missing = QDir(dir.path()).filePath(QStringLiteral("Afbeeldingen/Smoeltjes"));
        const PhotoSet none = PhotoSet::scan(missing, {});
        QVERIFY(!none.folderExists());
        QCOMPARE(none.folderLabel(), QStringLiteral("Afbeeldingen/Smoeltjes"));
        QCOMPARE(none.countLine(), QStringLiteral("Zet minstens 6 foto's in Afbeeldingen/Smoeltjes."));

        QVERIFY(QDir().mkpath(missing));
        touch(QDir(missing).filePath(QStringLiteral("Opa.jpg")));
        touch(QDir(missing).filePath(QStringLiteral("Opa (2).jpg")));
        // "Opa (2).jpg" is a second photo of Opa, so one photo is found and one file is skipped.
        const PhotoSet one = PhotoSet::scan(missing, {});
        QCOMPARE(one.countLine(),
                 QStringLiteral("1 foto gevonden. Zet er minstens 6 in Afbeeldingen/Smoeltjes. 1 bestand overgeslagen."));

        for (const char *name : {"Bo", "Cas", "Dirk", "Eva", "Fien", "Gijs"})
            touch(QDir(missing).filePath(QLatin1String(name) + QStringLiteral(".png")));
        touch(QDir(missing).filePath(QStringLiteral("Kapot.png")));
        // Seven good photos meet the minimum of six; "Opa (2)" and the empty Kapot.png make two
        // skipped files.
        const PhotoSet enough =
            PhotoSet::scan(missing, [](const QString &path) -> std::optional<PhotoSet::Reason> {
                if (path.contains("Kapot"))
                    return PhotoSet::Reason::Empty;
                return std::nullopt;
            });
        QVERIFY(enough.enoughToPlay());
        QCOMPARE(enough.countLine(), QStringLiteral("7 foto's gevonden. 2 bestanden overgeslagen."));
    }
};

QTEST_GUILESS_MAIN(TestPhotoSet)
#include "test_photo_set.moc"
