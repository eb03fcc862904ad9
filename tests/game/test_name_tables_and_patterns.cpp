/*
 * Checks two fixed lookups of the game: NameTables::geefNaam, which gives a name for a table
 * number and a face index, and the QuestionPatterns rows for four-face and six-face boards. The
 * data-driven slots pin single entries and show what happens outside the valid ranges. The other
 * slots check whole tables at once. Each table must be an ordering of the same fourteen names.
 * Each pattern row must offer four different places that include the asked one, every place must
 * be asked equally often, and only certain rows may put the right name first.
 */
#include "game/NameTables.h"
#include "game/QuestionPatterns.h"

#include <QTest>

#include <set>

class TestNameTablesAndPatterns : public QObject
{
    Q_OBJECT

private slots:
    // Tables 1 to 5 and faces 0 to 13 are the valid ranges. The last four rows show that a table
    // or face just outside them gives no name instead of a wrapped or clamped lookup. The same
    // name can sit at different faces in different tables; for example, Bart is face 0 in table 1
    // and face 6 in table 3.
    void namesComeFromTheTableOfTheTurn_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("face");
        QTest::addColumn<QString>("name");
        QTest::newRow("table 1, face 0") << 1 << 0 << "Bart";
        QTest::newRow("table 2, face 0") << 2 << 0 << "Nikki";
        QTest::newRow("table 5, face 13") << 5 << 13 << "Wout";
        QTest::newRow("table 1, face 6") << 1 << 6 << "Kemal";
        QTest::newRow("table 3, face 6") << 3 << 6 << "Bart";
        QTest::newRow("table 4, face 9") << 4 << 9 << "Lotte";
        QTest::newRow("table 2, face 12") << 2 << 12 << "Joke";
        QTest::newRow("table 0 has no names") << 0 << 3 << QString();
        QTest::newRow("table 6 has no names") << 6 << 3 << QString();
        QTest::newRow("face 14 has no name") << 1 << 14 << QString();
        QTest::newRow("face -1 has no name") << 1 << -1 << QString();
    }
    void namesComeFromTheTableOfTheTurn()
    {
        QFETCH(int, table);
        QFETCH(int, face);
        QFETCH(QString, name);
        QCOMPARE(NameTables::geefNaam(table, face), name);
    }

    // Fourteen lookups go into a set that must equal all fourteen names, so a repeated name in any
    // table would shrink the set and fail the test. The second loop requires tables 3 and 4 to
    // agree face by face.
    void everyTableNamesTheFourteenFacesDifferently()
    {
        const std::set<QString> all{"Bart", "Lisa", "Jan", "Mieke", "Sander", "Joke", "Kemal",
                                    "Samira", "Robbe", "Sandra", "Lotte", "Fenna", "Nikki", "Wout"};
        for (int table = 1; table <= 5; ++table) {
            std::set<QString> names;
            for (int face = 0; face < 14; ++face)
                names.insert(NameTables::geefNaam(table, face));
            QCOMPARE(names, all);
        }
        for (int face = 0; face < 14; ++face)
            QCOMPARE(NameTables::geefNaam(3, face), NameTables::geefNaam(4, face));
    }

    void patternsOfferTheAskedNameAmongFourDifferentPlaces_data()
    {
        QTest::addColumn<int>("places");
        QTest::newRow("four faces") << 4;
        QTest::newRow("six faces") << 6;
    }
    void patternsOfferTheAskedNameAmongFourDifferentPlaces()
    {
        QFETCH(int, places);
        const auto rows = places == 4 ? QuestionPatterns::fourFaces() : QuestionPatterns::sixFaces();
        // Eight rows over four places and twelve rows over six places each give two questions per
        // place, which the last loop checks.
        QCOMPARE(int(rows.size()), places == 4 ? 8 : 12);
        std::map<int, int> timesAsked;
        for (const QuestionPattern &row : rows) {
            // Turning the options into a set removes duplicates, so a size of four proves the four
            // offered places are different.
            const std::set<int> offered(row.optionPlaces.begin(), row.optionPlaces.end());
            QCOMPARE(offered.size(), std::size_t(4));
            QVERIFY(*offered.rbegin() < places);
            QVERIFY(offered.count(row.askedPlace));
            ++timesAsked[row.askedPlace];
        }
        for (int place = 0; place < places; ++place)
            QCOMPARE(timesAsked[place], 2);
    }

    // Row numbers in the expected lists are one-based. In the four-face patterns, only row 8 gives
    // a rightOption() of 0; in the six-face patterns, only rows 9 and 12 do.
    void theRightNameSitsOnTheFirstButtonOnlyInSomeRows()
    {
        auto rowsWithRightFirst = [](std::span<const QuestionPattern> rows) {
            std::vector<int> found;
            for (std::size_t r = 0; r < rows.size(); ++r) {
                if (rows[r].rightOption() == 0)
                    found.push_back(int(r) + 1);
            }
            return found;
        };
        QCOMPARE(rowsWithRightFirst(QuestionPatterns::fourFaces()), std::vector<int>({8}));
        QCOMPARE(rowsWithRightFirst(QuestionPatterns::sixFaces()), std::vector<int>({9, 12}));
    }

    void sixFaceRowsLeaveOutTwoPlaces_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("leftOutA");
        QTest::addColumn<int>("leftOutB");
        QTest::newRow("row 1") << 1 << 2 << 4;
        QTest::newRow("row 12") << 12 << 1 << 4;
    }
    // With six places and four offered, exactly two are left out. Erasing each offered place from
    // {0..5} pins which two. For example, row 1 must offer 0, 1, 3 and 5, leaving 2 and 4.
    void sixFaceRowsLeaveOutTwoPlaces()
    {
        QFETCH(int, row);
        QFETCH(int, leftOutA);
        QFETCH(int, leftOutB);
        // Rows in the data table are one-based, hence the minus one.
        const QuestionPattern &pattern = QuestionPatterns::sixFaces()[std::size_t(row - 1)];
        std::set<int> missing{0, 1, 2, 3, 4, 5};
        for (int place : pattern.optionPlaces)
            missing.erase(place);
        QCOMPARE(missing, std::set<int>({leftOutA, leftOutB}));
    }
};

QTEST_GUILESS_MAIN(TestNameTablesAndPatterns)
#include "test_name_tables_and_patterns.moc"
