#include "scores/ScoreFile.h"
#include "sound/EffectPlayer.h"
#include "sound/Music.h"

#include "robustness/GameDriver.h"
#include "support/RecordingMusicPlayer.h"

#include <QLabel>
#include <QTest>

namespace {

// Nine players of earlier games, slot 10 still empty. The four with points stay above a first
// point; the five without go below it.
const QList<QByteArray> earlierRecords = {
    "\"Lisa\",12,2\r\n", "\"Wout, de tweede\",7,1\r\n", "\"Zo\xeb\",5,2\r\n", "\"Mats 'M'\",3,1\r\n",
    "\"Noor\",0,1\r\n",  "\"Daan\",0,2\r\n",           "\"Fien\",0,1\r\n",   "\"Sem\",0,2\r\n",
    "\"Jip\",0,1\r\n",
};

QByteArray earlierFile()
{
    return earlierRecords.join() + "\"\",0,0\r\n";
}

} // namespace

class TestHostileNames : public QObject
{
    Q_OBJECT

private slots:
    // Whatever is typed in the name box: the game plays, the top 10 and the end screen show it as
    // plain text, the other nine players stay as they were, and the file holds the name with only
    // the file's own substitutions (no Windows-1252 byte: "?"; double quote: single quote;
    // control character: space).
    void aTypedNameGoesThroughTheWholeGame_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("inFile");
        QTest::addColumn<QString>("readBack");
        QTest::addColumn<QString>("greeted");

        const QString longName = QStringLiteral("Annabel-Sophie ").repeated(14).left(200);
        QTest::newRow("empty") << QString() << QByteArray("vriendje") << "vriendje" << "vriendje";
        QTest::newRow("spaces only") << "   " << QByteArray("   ") << "   " << "   ";
        QTest::newRow("200 characters") << longName << longName.toLatin1() << longName << longName;
        QTest::newRow("comma") << "Jan, Piet" << QByteArray("Jan, Piet") << "Jan, Piet" << "Jan, Piet";
        QTest::newRow("double quotes") << "Zeg \"hoi\"" << QByteArray("Zeg 'hoi'") << "Zeg 'hoi'" << "Zeg \"hoi\"";
        QTest::newRow("lone double quote") << "\"" << QByteArray("'") << "'" << "\"";
        QTest::newRow("picture markup") << "<img src=x>" << QByteArray("<img src=x>") << "<img src=x>"
                                        << "<img src=x>";
        QTest::newRow("bold markup") << "<b>x</b>" << QByteArray("<b>x</b>") << "<b>x</b>" << "<b>x</b>";
        QTest::newRow("Hebrew") << QStringLiteral("שלום") << QByteArray("????") << "????" << QStringLiteral("שלום");
        QTest::newRow("Arabic") << QStringLiteral("سلام") << QByteArray("????") << "????" << QStringLiteral("سلام");
        QTest::newRow("emoji") << QStringLiteral("Tim 😀") << QByteArray("Tim ?") << "Tim ?" << QStringLiteral("Tim 😀");
        QTest::newRow("Zoë") << QStringLiteral("Zoë") << QByteArray("Zo\xeb") << QStringLiteral("Zoë")
                             << QStringLiteral("Zoë");
        QTest::newRow("tab") << "Bo\tKe" << QByteArray("Bo Ke") << "Bo Ke" << "Bo\tKe";
        QTest::newRow("newline") << "Bo\nKe" << QByteArray("Bo Ke") << "Bo Ke" << "Bo\nKe";
        QTest::newRow("CR LF") << "Bo\r\nKe" << QByteArray("Bo  Ke") << "Bo  Ke" << "Bo\r\nKe";
        QTest::newRow("\\x01") << "Bo\x01Ke" << QByteArray("Bo Ke") << "Bo Ke" << "Bo\x01Ke";
        // Once dropped without a trace by the converter, which left an empty or shorter name.
        QTest::newRow("right-to-left mark") << QStringLiteral("\u200Fسلام") << QByteArray("?????") << "?????"
                                            << QStringLiteral("\u200Fسلام");
        QTest::newRow("emoji joined into one") << QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467")
                                               << QByteArray("?????") << "?????"
                                               << QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
        QTest::newRow("invisible only") << QStringLiteral("\u200B") << QByteArray("?") << "?"
                                        << QStringLiteral("\u200B");
        // Once "Zoe?": the accent typed as a mark of its own.
        QTest::newRow("Zoë, accent apart") << QStringLiteral("Zoe\u0308") << QByteArray("Zo\xeb")
                                           << QStringLiteral("Zoë") << QStringLiteral("Zoe\u0308");
    }
    void aTypedNameGoesThroughTheWholeGame()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, inFile);
        QFETCH(QString, readBack);
        QFETCH(QString, greeted);

        robust::ProgramFolder folder(robust::ProgramFolder::Way::Link, robust::ProgramFolder::Way::Link,
                                     robust::ProgramFolder::Way::Leave);
        QVERIFY(robust::writeFile(folder.scoreFile(), earlierFile()));
        SilentEffectPlayer effects;
        RecordingPlayer player;
        Music music(player, folder.paths());
        robust::GameDriver game(folder.paths(), effects, music);

        game.startGame(typed, 4);
        QCOMPARE(game.dialogs.shown.value(0).title, QStringLiteral("JE NAAM IS ..."));
        game.answer(true);
        QCOMPARE(game.model().punten(), 1);

        // The file: the new record in slot 5, the others byte for byte, slot 10's empty one gone.
        QList<QByteArray> records = earlierRecords;
        records.insert(4, "\"" + inFile + "\",1,1\r\n");
        QCOMPARE(robust::readFile(folder.scoreFile()), records.join());
        TopTien expected = robust::parse(earlierFile());
        std::move_backward(expected.begin() + 4, expected.end() - 1, expected.end());
        expected[4] = ScoreEntry{readBack, 1, 1};
        QVERIFY(game.model().topTien() == expected);

        QVERIFY(game.closeGame(true));
        QCOMPARE(game.scoresShown, ScoreFile::displayLines(expected));
        QCOMPARE(game.scoresShown[4], QStringLiteral("5. ") + readBack.leftJustified(25) + QStringLiteral("  1    1"));

        auto *name = game.flow->endWindow()->findChild<QLabel *>(QStringLiteral("lblNaam"));
        QCOMPARE(name->text(), greeted);
        QCOMPARE(name->textFormat(), Qt::PlainText);
    }
};

QTEST_MAIN(TestHostileNames)
#include "test_hostile_names.moc"
