#include "audio/AudioDevice.h"
#include "audio/SdlEffectPlayer.h"
#include "audio/SdlMusicPlayer.h"
#include "help/HelpWindow.h"
#include "sound/Music.h"

#include "robustness/GameDriver.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

enum class Damage { None, RandomBytes, HeaderKept };

using Way = robust::ProgramFolder::Way;

// Overwrites every file of the folder with random bytes, the same length as it was; HeaderKept
// leaves the first 64 bytes, so that readers get past their first look before they choke.
bool damageFolder(const QString &folder, Damage damage, quint32 seed)
{
    QRandomGenerator random(seed);
    const QStringList files = QDir(folder).entryList(QDir::Files);
    for (const QString &name : files) {
        const QString path = folder + QLatin1Char('/') + name;
        QByteArray bytes = robust::readFile(path);
        for (qsizetype i = damage == Damage::HeaderKept ? 64 : 0; i < bytes.size(); ++i)
            bytes[i] = char(random.bounded(256));
        if (!robust::writeFile(path, bytes))
            return false;
    }
    return !files.isEmpty();
}

// The working directory is where tunes are looked for second; the test's own must not count.
class WorkingDirectory
{
public:
    explicit WorkingDirectory(const QString &path) : m_saved(QDir::currentPath()) { QDir::setCurrent(path); }
    ~WorkingDirectory() { QDir::setCurrent(m_saved); }
    WorkingDirectory(const WorkingDirectory &) = delete;
    WorkingDirectory &operator=(const WorkingDirectory &) = delete;

private:
    QString m_saved;
};

} // namespace

class TestDamagedAssets : public QObject
{
    Q_OBJECT

private slots:
    // With a folder gone, or every picture, sound, tune or data file replaced by random bytes,
    // the game starts, plays three turns with the real sound players (SDL's dummy driver),
    // opens the help, and ends through the top 10 and the end screen.
    void theGamePlaysThroughWhateverTheFoldersHold_data()
    {
        QTest::addColumn<int>("beeld");
        QTest::addColumn<int>("geluid");
        QTest::addColumn<int>("data");
        QTest::addColumn<QString>("damagedFolder");
        QTest::addColumn<int>("damage");
        QTest::addColumn<int>("faces");

        const auto row = [](const char *name, Way beeld, Way geluid, Way data, const char *damagedFolder,
                            Damage damage, int faces) {
            QTest::newRow(name) << int(beeld) << int(geluid) << int(data) << QString::fromLatin1(damagedFolder)
                                << int(damage) << faces;
        };
        row("Beeld removed", Way::Leave, Way::Link, Way::Copy, "", Damage::None, 4);
        row("Geluid removed", Way::Link, Way::Leave, Way::Copy, "", Damage::None, 6);
        row("Data removed", Way::Link, Way::Link, Way::Leave, "", Damage::None, 4);
        row("pictures: random bytes, four faces", Way::Copy, Way::Link, Way::Copy, "Beeld", Damage::RandomBytes, 4);
        row("pictures: random bytes, six faces", Way::Copy, Way::Link, Way::Copy, "Beeld", Damage::RandomBytes, 6);
        row("pictures: header kept", Way::Copy, Way::Link, Way::Copy, "Beeld", Damage::HeaderKept, 6);
        row("sounds and tunes: random bytes", Way::Link, Way::Copy, Way::Copy, "Geluid", Damage::RandomBytes, 4);
        row("sounds and tunes: header kept", Way::Link, Way::Copy, Way::Copy, "Geluid", Damage::HeaderKept, 6);
        row("help and scores: random bytes", Way::Link, Way::Link, Way::Copy, "Data", Damage::RandomBytes, 4);
        row("help and scores: header kept", Way::Link, Way::Link, Way::Copy, "Data", Damage::HeaderKept, 6);
    }
    void theGamePlaysThroughWhateverTheFoldersHold()
    {
        QFETCH(int, beeld);
        QFETCH(int, geluid);
        QFETCH(int, data);
        QFETCH(QString, damagedFolder);
        QFETCH(int, damage);
        QFETCH(int, faces);

        robust::ProgramFolder folder{Way(beeld), Way(geluid), Way(data)};
        QVERIFY(folder.isValid());
        // A list of ten empty slots: the build's own may hold what other tests played.
        if (Way(data) == Way::Copy)
            QVERIFY(robust::writeFile(folder.scoreFile(), ScoreFile::serialize(TopTien{})));
        if (!damagedFolder.isEmpty())
            QVERIFY(damageFolder(folder.inProgram(damagedFolder), Damage(damage), 7 + quint32(qHash(damagedFolder))));
        const WorkingDirectory workingDirectory(folder.program());

        AudioDevice audio;
        SdlEffectPlayer effects(audio);
        SdlMusicPlayer player(audio);
        Music music(player, folder.paths());
        robust::GameDriver game(folder.paths(), effects, music);

        game.startGame(QStringLiteral("Anna"), faces);
        QVERIFY(game.board() && game.board()->isVisible());
        QVERIFY(audio.isOpen());
        game.answer(true);
        QCOMPARE(game.verdictTitle(), QStringLiteral("KLAAR !"));
        game.answer(false);
        QCOMPARE(game.verdictTitle(), QStringLiteral("OEPS !"));
        game.answer(true, true);
        QCOMPARE(game.verdictTitle(), QStringLiteral("KLAAR !"));
        QCOMPARE(game.model().punten(), 2);
        QCOMPARE(game.dialogs.shown.size(), 1); // the name box: the verdicts stand on the board

        game.button(QStringLiteral("imgHelp"))->click();
        const QList<HelpWindow *> help = game.flow->helpWindows().openWindows();
        QCOMPARE(help.size(), 1);
        for (int tick = 0; tick < 50; ++tick)
            help[0]->tick();
        QTest::mouseClick(game.board(), Qt::LeftButton, {}, QPoint(game.board()->width() - 4, game.board()->height() - 4));
        QVERIFY(game.flow->helpWindows().openWindows().isEmpty());

        // Where the tunes are gone or damaged, every one of them once through the music panel
        // (elsewhere the start tune is enough: each tune costs a synthesiser with its soundfont).
        // Then the music off and on again.
        for (int option = 0; Way(geluid) != Way::Link && option < 7; ++option) {
            game.button(QStringLiteral("imgMuziek2"))->click();
            game.board()->findChild<QAbstractButton *>(QStringLiteral("optMuziek%1").arg(option))->click();
            game.board()->findChild<QAbstractButton *>(QStringLiteral("cmdMuziekKeuze"))->click();
        }
        game.button(QStringLiteral("imgMuziek"))->click();
        game.button(QStringLiteral("imgMuziek"))->click();

        QVERIFY(game.closeGame(true));
        const TopTien saved = robust::parse(robust::readFile(folder.scoreFile()));
        QCOMPARE(game.scoresShown, ScoreFile::displayLines(saved));
        const ScoreEntry best{QStringLiteral("Anna"), 2, faces == 6 ? 2 : 1};
        QVERIFY2(std::find(saved.begin(), saved.end(), best) != saved.end(), qPrintable(game.scoresShown.join('\n')));
    }
};

QTEST_MAIN(TestDamagedAssets)
#include "test_damaged_assets.moc"
