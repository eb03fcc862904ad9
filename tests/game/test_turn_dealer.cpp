/*
 * Checks that a TurnDealer, and a BoardModel dealing through it, give the turns recorded in one
 * shared table, for each face source, board size, draw seed, choice seed and turn. The draw is a
 * DistinctDraw whose random source always returns the row's double, and the choices come from
 * SeededChoice, a Mersenne Twister that can be seeded again. The dealer test calls deal once per
 * turn, feeding each turn's names into the next; the board test runs startUp, reseeds, then start
 * and newTurn. Both copy the result into a Turn for compareWithTheRecord, which fetches the
 * expected columns of the current row itself.
 */
#include "game/BoardModel.h"
#include "game/DesignedFaces.h"
#include "game/GameSession.h"
#include "game/RandomChoice.h"
#include "game/TurnDealer.h"
#include "random/DistinctDraw.h"
#include "scores/ScoreStore.h"
#include "sound/SoundEffects.h"
#include "speech/Speech.h"

#include "support/NamedFaces.h"

#include <QTemporaryDir>
#include <QTest>

#include <random>

using namespace Qt::StringLiterals;

namespace {

// Draws from a generator seeded anew on request, so a turn can be dealt again from the same seed.
class SeededChoice final : public RandomChoice
{
public:
    // Seeded from the row's choice seed, so the same row always yields the same sequence of
    // choices.
    explicit SeededChoice(unsigned seed) : m_generator(seed) {}
    // Restarts the sequence, letting the board test discard the choices startUp took.
    void reseed(unsigned seed) { m_generator.seed(seed); }
    // Gives 1 to n, both ends included; a new distribution per call holds no state, so only the
    // generator carries over between calls.
    int upTo(int n) override { return std::uniform_int_distribution<int>(1, n)(m_generator); }

private:
    // For one seed std::mt19937 gives the same 32-bit stream on every conforming implementation.
    std::mt19937 m_generator;
};

// Name i is Kind i, so a 200-photo row's names can be read off its face numbers: face 131 is Kind
// 131.
QStringList classOf200()
{
    QStringList names;
    for (int i = 0; i < 200; ++i)
        names << QStringLiteral("Kind %1").arg(i);
    return names;
}

// Names with spaces, an ampersand and a non-ASCII letter; face i carries the i-th name, so faces 5
// 7 6 2 are Sem, Jan & Piet, Juffrouw Annemarie Jansen and Noor.
const NamedFaces ninePhotos({u"Emma"_s, u"Opa Jan"_s, u"Noor"_s, u"Daan"_s, u"Fleur"_s, u"Sem"_s,
                             u"Juffrouw Annemarie Jansen"_s, u"Jan & Piet"_s, u"Zo\u00eb"_s});
const NamedFaces twoHundredPhotos(classOf200());

// drawn, or any other text, gives nullptr; the dealer test then deals from DesignedFaces, while
// the board test hands the nullptr on as is.
const FaceSource *photosFor(const QString &source)
{
    if (source == QLatin1String("9 photos"))
        return &ninePhotos;
    if (source == QLatin1String("200 photos"))
        return &twoHundredPhotos;
    return nullptr;
}

// Joins at most count numbers with single spaces; a shorter vector is joined whole, so a
// nine-number draw gives all nine though fourteen are asked for.
QString joined(const std::vector<int> &numbers, std::size_t count)
{
    QStringList parts;
    for (std::size_t i = 0; i < std::min(count, numbers.size()); ++i)
        parts << QString::number(numbers[i]);
    return parts.join(QLatin1Char(' '));
}

} // namespace

// The turns the board dealt before its dealing had a class of its own, recorded from that code:
// for each face source, board and seed, three turns in a row. The same draw and choices must deal
// the same faces, names, table, question and options, from the dealer and on the board.
class TestTurnDealer : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a face source, board size, the draw's constant random value, the choice seed
    // and which turn of the run to check, then what that turn must show.
    void theBoardDealsTheRecordedTurns_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("faces");
        QTest::addColumn<double>("drawSeed");
        QTest::addColumn<unsigned>("choiceSeed");
        QTest::addColumn<int>("turn");
        QTest::addColumn<QString>("drawStart");  // the first fourteen numbers of the draw
        // The draw's whole length: 14 in the drawn rows, 9 or 200 for the photo sets.
        QTest::addColumn<int>("drawSize");
        // Face numbers in place order, space separated; they are the leading numbers of the draw,
        // as 9 4 13 8 heads 9 4 13 8 3 12.
        QTest::addColumn<QString>("placeFaces");
        // Joined by |, which keeps names with spaces, such as Opa Jan, apart.
        QTest::addColumn<QString>("placeNames");
        // The drawn rows record 1 to 5 here, the photo rows 0.
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("pattern");
        // One of the placed face numbers; solution is the name at that place.
        QTest::addColumn<int>("askedFace");
        QTest::addColumn<QString>("solution");
        // The captions of the answer buttons in order, joined by |; each row records four, one of
        // them the solution.
        QTest::addColumn<QString>("options");
        // Keeps each row to one line; the row name carries source, faces, both seeds and the turn,
        // so a failing case names itself.
        const auto row = [](const char *source, int faces, double drawSeed, unsigned choiceSeed, int turn,
                            const char *drawStart, int drawSize, const char *placeFaces, const QString &names,
                            int table, int pattern, int askedFace, const QString &solution, const QString &options) {
            QTest::addRow("%s, %d faces, seed %g/%u, turn %d", source, faces, drawSeed, choiceSeed, turn)
                << QString::fromLatin1(source) << faces << drawSeed << choiceSeed << turn << QString::fromLatin1(drawStart)
                << drawSize << QString::fromLatin1(placeFaces) << names << table << pattern << askedFace << solution
                << options;
        };
        // Worked example: the places take 9 4 13 8 with Lotte, Samira, Lisa and Sander; asked face
        // 13 is the third place, so Lisa is the solution and stands among the options.
        row("drawn", 4, 0, 1u, 1, "9 4 13 8 3 12 7 2 11 6 1 10 5 0", 14, "9 4 13 8", u"Lotte|Samira|Lisa|Sander"_s, 3, 8, 13, u"Lisa"_s, u"Lisa|Samira|Sander|Lotte"_s);
        row("drawn", 4, 0, 1u, 2, "5 0 9 4 13 8 3 12 7 2 11 6 1 10", 14, "5 0 9 4", u"Kemal|Joke|Lotte|Samira"_s, 4, 8, 9, u"Lotte"_s, u"Lotte|Joke|Samira|Kemal"_s);
        row("drawn", 4, 0, 1u, 3, "1 10 5 0 9 4 13 8 3 12 7 2 11 6", 14, "1 10 5 0", u"Lisa|Lotte|Joke|Bart"_s, 1, 2, 0, u"Bart"_s, u"Joke|Bart|Lisa|Lotte"_s);
        row("drawn", 4, 0.37, 20240607u, 1, "1 10 5 0 9 4 13 8 3 12 7 2 11 6", 14, "1 10 5 0", u"Nikki|Sandra|Bart|Jan"_s, 5, 2, 0, u"Jan"_s, u"Bart|Jan|Nikki|Sandra"_s);
        row("drawn", 4, 0.37, 20240607u, 2, "11 6 1 10 5 0 9 4 13 8 3 12 7 2", 14, "11 6 1 10", u"Wout|Bart|Sandra|Jan"_s, 3, 6, 10, u"Jan"_s, u"Bart|Wout|Sandra|Jan"_s);
        row("drawn", 4, 0.37, 20240607u, 3, "7 2 11 6 1 10 5 0 9 4 13 8 3 12", 14, "7 2 11 6", u"Nikki|Mieke|Wout|Bart"_s, 3, 6, 6, u"Bart"_s, u"Mieke|Nikki|Wout|Bart"_s);
        row("drawn", 4, 0.61, 7u, 1, "4 13 8 3 12 7 2 11 6 1 10 5 0 9", 14, "4 13 8 3", u"Sander|Wout|Robbe|Mieke"_s, 1, 2, 3, u"Mieke"_s, u"Robbe|Mieke|Sander|Wout"_s);
        row("drawn", 4, 0.61, 7u, 2, "0 9 4 13 8 3 12 7 2 11 6 1 10 5", 14, "0 9 4 13", u"Joke|Lotte|Samira|Lisa"_s, 4, 3, 0, u"Joke"_s, u"Lotte|Samira|Lisa|Joke"_s);
        row("drawn", 4, 0.61, 7u, 3, "10 5 0 9 4 13 8 3 12 7 2 11 6 1", 14, "10 5 0 9", u"Jan|Kemal|Joke|Lotte"_s, 3, 8, 0, u"Joke"_s, u"Joke|Kemal|Lotte|Jan"_s);
        row("drawn", 4, 0.9999, 424242u, 1, "10 5 0 9 4 13 8 3 12 7 2 11 6 1", 14, "10 5 0 9", u"Jan|Kemal|Joke|Lotte"_s, 3, 2, 9, u"Lotte"_s, u"Joke|Lotte|Jan|Kemal"_s);
        row("drawn", 4, 0.9999, 424242u, 2, "6 1 10 5 0 9 4 13 8 3 12 7 2 11", 14, "6 1 10 5", u"Bart|Sandra|Jan|Kemal"_s, 4, 1, 1, u"Sandra"_s, u"Bart|Jan|Kemal|Sandra"_s);
        row("drawn", 4, 0.9999, 424242u, 3, "2 11 6 1 10 5 0 9 4 13 8 3 12 7", 14, "2 11 6 1", u"Samira|Lotte|Robbe|Mieke"_s, 2, 4, 6, u"Robbe"_s, u"Lotte|Samira|Robbe|Mieke"_s);
        // Six faces with the same seeds give the same draw, and the places take its first six
        // numbers; the four options then hold the solution and three others of the six names.
        row("drawn", 6, 0, 1u, 1, "9 4 13 8 3 12 7 2 11 6 1 10 5 0", 14, "9 4 13 8 3 12", u"Lotte|Samira|Lisa|Sander|Fenna|Robbe"_s, 3, 12, 13, u"Lisa"_s, u"Lisa|Robbe|Sander|Lotte"_s);
        row("drawn", 6, 0, 1u, 2, "5 0 9 4 13 8 3 12 7 2 11 6 1 10", 14, "5 0 9 4 13 8", u"Kemal|Joke|Lotte|Samira|Lisa|Sander"_s, 4, 12, 9, u"Lotte"_s, u"Lotte|Sander|Samira|Kemal"_s);
        row("drawn", 6, 0, 1u, 3, "1 10 5 0 9 4 13 8 3 12 7 2 11 6", 14, "1 10 5 0 9 4", u"Lisa|Lotte|Joke|Bart|Sandra|Sander"_s, 1, 2, 0, u"Bart"_s, u"Sander|Bart|Lisa|Sandra"_s);
        row("drawn", 6, 0.37, 20240607u, 1, "1 10 5 0 9 4 13 8 3 12 7 2 11 6", 14, "1 10 5 0 9 4", u"Nikki|Sandra|Bart|Jan|Fenna|Sander"_s, 5, 3, 4, u"Sander"_s, u"Jan|Nikki|Sander|Bart"_s);
        row("drawn", 6, 0.37, 20240607u, 2, "11 6 1 10 5 0 9 4 13 8 3 12 7 2", 14, "11 6 1 10 5 0", u"Wout|Bart|Sandra|Jan|Kemal|Joke"_s, 3, 9, 0, u"Joke"_s, u"Joke|Bart|Kemal|Wout"_s);
        row("drawn", 6, 0.37, 20240607u, 3, "7 2 11 6 1 10 5 0 9 4 13 8 3 12", 14, "7 2 11 6 1 10", u"Nikki|Mieke|Wout|Bart|Sandra|Jan"_s, 3, 9, 10, u"Jan"_s, u"Jan|Mieke|Sandra|Nikki"_s);
        row("drawn", 6, 0.61, 7u, 1, "4 13 8 3 12 7 2 11 6 1 10 5 0 9", 14, "4 13 8 3 12 7", u"Sander|Wout|Robbe|Mieke|Nikki|Samira"_s, 1, 3, 7, u"Samira"_s, u"Mieke|Sander|Samira|Robbe"_s);
        row("drawn", 6, 0.61, 7u, 2, "0 9 4 13 8 3 12 7 2 11 6 1 10 5", 14, "0 9 4 13 8 3", u"Joke|Lotte|Samira|Lisa|Sander|Fenna"_s, 4, 4, 0, u"Joke"_s, u"Lotte|Sander|Lisa|Joke"_s);
        row("drawn", 6, 0.61, 7u, 3, "10 5 0 9 4 13 8 3 12 7 2 11 6 1", 14, "10 5 0 9 4 13", u"Jan|Kemal|Joke|Lotte|Samira|Lisa"_s, 3, 12, 0, u"Joke"_s, u"Joke|Lisa|Lotte|Jan"_s);
        row("drawn", 6, 0.9999, 424242u, 1, "10 5 0 9 4 13 8 3 12 7 2 11 6 1", 14, "10 5 0 9 4 13", u"Jan|Kemal|Joke|Lotte|Samira|Lisa"_s, 3, 3, 13, u"Lisa"_s, u"Lotte|Jan|Lisa|Joke"_s);
        row("drawn", 6, 0.9999, 424242u, 2, "6 1 10 5 0 9 4 13 8 3 12 7 2 11", 14, "6 1 10 5 0 9", u"Bart|Sandra|Jan|Kemal|Joke|Lotte"_s, 4, 1, 1, u"Sandra"_s, u"Bart|Lotte|Kemal|Sandra"_s);
        row("drawn", 6, 0.9999, 424242u, 3, "2 11 6 1 10 5 0 9 4 13 8 3 12 7", 14, "2 11 6 1 10 5", u"Samira|Lotte|Robbe|Mieke|Kemal|Wout"_s, 2, 6, 6, u"Robbe"_s, u"Lotte|Samira|Robbe|Kemal"_s);
        // With photos the names follow the face numbers through ninePhotos, so the names column
        // can be checked against the faces column by hand.
        row("9 photos", 4, 0, 1u, 1, "5 7 6 2 4 3 8 1 0", 9, "5 7 6 2", u"Sem|Jan & Piet|Juffrouw Annemarie Jansen|Noor"_s, 0, 4, 6, u"Juffrouw Annemarie Jansen"_s, u"Jan & Piet|Sem|Juffrouw Annemarie Jansen|Noor"_s);
        row("9 photos", 4, 0, 1u, 2, "1 0 5 7 6 2 4 3 8", 9, "1 0 5 7", u"Opa Jan|Emma|Sem|Jan & Piet"_s, 0, 8, 5, u"Sem"_s, u"Sem|Emma|Jan & Piet|Opa Jan"_s);
        row("9 photos", 4, 0, 1u, 3, "3 8 1 0 5 7 6 2 4", 9, "3 8 1 0", u"Daan|Zo\u00eb|Opa Jan|Emma"_s, 0, 6, 0, u"Emma"_s, u"Zo\u00eb|Daan|Opa Jan|Emma"_s);
        row("9 photos", 4, 0.37, 20240607u, 1, "6 2 4 3 8 1 0 5 7", 9, "6 2 4 3", u"Juffrouw Annemarie Jansen|Noor|Fleur|Daan"_s, 0, 8, 4, u"Fleur"_s, u"Fleur|Noor|Daan|Juffrouw Annemarie Jansen"_s);
        row("9 photos", 4, 0.37, 20240607u, 2, "5 7 6 2 4 3 8 1 0", 9, "5 7 6 2", u"Sem|Jan & Piet|Juffrouw Annemarie Jansen|Noor"_s, 0, 2, 2, u"Noor"_s, u"Juffrouw Annemarie Jansen|Noor|Sem|Jan & Piet"_s);
        row("9 photos", 4, 0.37, 20240607u, 3, "1 0 5 7 6 2 4 3 8", 9, "1 0 5 7", u"Opa Jan|Emma|Sem|Jan & Piet"_s, 0, 4, 5, u"Sem"_s, u"Emma|Opa Jan|Sem|Jan & Piet"_s);
        row("9 photos", 4, 0.61, 7u, 1, "7 6 2 4 3 8 1 0 5", 9, "7 6 2 4", u"Jan & Piet|Juffrouw Annemarie Jansen|Noor|Fleur"_s, 0, 1, 6, u"Juffrouw Annemarie Jansen"_s, u"Jan & Piet|Noor|Fleur|Juffrouw Annemarie Jansen"_s);
        row("9 photos", 4, 0.61, 7u, 2, "0 5 7 6 2 4 3 8 1", 9, "0 5 7 6", u"Emma|Sem|Jan & Piet|Juffrouw Annemarie Jansen"_s, 0, 2, 6, u"Juffrouw Annemarie Jansen"_s, u"Jan & Piet|Juffrouw Annemarie Jansen|Emma|Sem"_s);
        row("9 photos", 4, 0.61, 7u, 3, "8 1 0 5 7 6 2 4 3", 9, "8 1 0 5", u"Zo\u00eb|Opa Jan|Emma|Sem"_s, 0, 7, 8, u"Zo\u00eb"_s, u"Emma|Zo\u00eb|Sem|Opa Jan"_s);
        row("9 photos", 4, 0.9999, 424242u, 1, "0 5 7 6 2 4 3 8 1", 9, "0 5 7 6", u"Emma|Sem|Jan & Piet|Juffrouw Annemarie Jansen"_s, 0, 4, 7, u"Jan & Piet"_s, u"Sem|Emma|Jan & Piet|Juffrouw Annemarie Jansen"_s);
        row("9 photos", 4, 0.9999, 424242u, 2, "8 1 0 5 7 6 2 4 3", 9, "8 1 0 5", u"Zo\u00eb|Opa Jan|Emma|Sem"_s, 0, 2, 5, u"Sem"_s, u"Emma|Sem|Zo\u00eb|Opa Jan"_s);
        row("9 photos", 4, 0.9999, 424242u, 3, "4 3 8 1 0 5 7 6 2", 9, "4 3 8 1", u"Fleur|Daan|Zo\u00eb|Opa Jan"_s, 0, 6, 1, u"Opa Jan"_s, u"Daan|Fleur|Zo\u00eb|Opa Jan"_s);
        row("9 photos", 6, 0, 1u, 1, "5 7 6 2 4 3 8 1 0", 9, "5 7 6 2 4 3", u"Sem|Jan & Piet|Juffrouw Annemarie Jansen|Noor|Fleur|Daan"_s, 0, 6, 6, u"Juffrouw Annemarie Jansen"_s, u"Jan & Piet|Sem|Juffrouw Annemarie Jansen|Fleur"_s);
        row("9 photos", 6, 0, 1u, 2, "1 0 5 7 6 2 4 3 8", 9, "1 0 5 7 6 2", u"Opa Jan|Emma|Sem|Jan & Piet|Juffrouw Annemarie Jansen|Noor"_s, 0, 12, 5, u"Sem"_s, u"Sem|Noor|Jan & Piet|Opa Jan"_s);
        row("9 photos", 6, 0, 1u, 3, "3 8 1 0 5 7 6 2 4", 9, "3 8 1 0 5 7", u"Daan|Zo\u00eb|Opa Jan|Emma|Sem|Jan & Piet"_s, 0, 9, 7, u"Jan & Piet"_s, u"Jan & Piet|Zo\u00eb|Sem|Daan"_s);
        row("9 photos", 6, 0.37, 20240607u, 1, "6 2 4 3 8 1 0 5 7", 9, "6 2 4 3 8 1", u"Juffrouw Annemarie Jansen|Noor|Fleur|Daan|Zo\u00eb|Opa Jan"_s, 0, 11, 8, u"Zo\u00eb"_s, u"Fleur|Noor|Zo\u00eb|Opa Jan"_s);
        row("9 photos", 6, 0.37, 20240607u, 2, "5 7 6 2 4 3 8 1 0", 9, "5 7 6 2 4 3", u"Sem|Jan & Piet|Juffrouw Annemarie Jansen|Noor|Fleur|Daan"_s, 0, 3, 3, u"Daan"_s, u"Noor|Sem|Daan|Juffrouw Annemarie Jansen"_s);
        row("9 photos", 6, 0.37, 20240607u, 3, "1 0 5 7 6 2 4 3 8", 9, "1 0 5 7 6 2", u"Opa Jan|Emma|Sem|Jan & Piet|Juffrouw Annemarie Jansen|Noor"_s, 0, 5, 6, u"Juffrouw Annemarie Jansen"_s, u"Sem|Jan & Piet|Juffrouw Annemarie Jansen|Emma"_s);
        row("9 photos", 6, 0.61, 7u, 1, "7 6 2 4 3 8 1 0 5", 9, "7 6 2 4 3 8", u"Jan & Piet|Juffrouw Annemarie Jansen|Noor|Fleur|Daan|Zo\u00eb"_s, 0, 1, 6, u"Juffrouw Annemarie Jansen"_s, u"Jan & Piet|Zo\u00eb|Fleur|Juffrouw Annemarie Jansen"_s);
        row("9 photos", 6, 0.61, 7u, 2, "0 5 7 6 2 4 3 8 1", 9, "0 5 7 6 2 4", u"Emma|Sem|Jan & Piet|Juffrouw Annemarie Jansen|Noor|Fleur"_s, 0, 3, 4, u"Fleur"_s, u"Juffrouw Annemarie Jansen|Emma|Fleur|Jan & Piet"_s);
        row("9 photos", 6, 0.61, 7u, 3, "8 1 0 5 7 6 2 4 3", 9, "8 1 0 5 7 6", u"Zo\u00eb|Opa Jan|Emma|Sem|Jan & Piet|Juffrouw Annemarie Jansen"_s, 0, 10, 8, u"Zo\u00eb"_s, u"Jan & Piet|Zo\u00eb|Sem|Opa Jan"_s);
        row("9 photos", 6, 0.9999, 424242u, 1, "0 5 7 6 2 4 3 8 1", 9, "0 5 7 6 2 4", u"Emma|Sem|Jan & Piet|Juffrouw Annemarie Jansen|Noor|Fleur"_s, 0, 6, 7, u"Jan & Piet"_s, u"Sem|Emma|Jan & Piet|Noor"_s);
        row("9 photos", 6, 0.9999, 424242u, 2, "8 1 0 5 7 6 2 4 3", 9, "8 1 0 5 7 6", u"Zo\u00eb|Opa Jan|Emma|Sem|Jan & Piet|Juffrouw Annemarie Jansen"_s, 0, 3, 6, u"Juffrouw Annemarie Jansen"_s, u"Sem|Zo\u00eb|Juffrouw Annemarie Jansen|Emma"_s);
        row("9 photos", 6, 0.9999, 424242u, 3, "4 3 8 1 0 5 7 6 2", 9, "4 3 8 1 0 5", u"Fleur|Daan|Zo\u00eb|Opa Jan|Emma|Sem"_s, 0, 9, 5, u"Sem"_s, u"Sem|Daan|Emma|Fleur"_s);
        // The 200-photo draw is 200 long, though only its first fourteen numbers are recorded.
        row("200 photos", 4, 0, 1u, 1, "131 82 53 44 55 86 137 8 99 10 141 92 63 54", 200, "131 82 53 44", u"Kind 131|Kind 82|Kind 53|Kind 44"_s, 0, 4, 53, u"Kind 53"_s, u"Kind 82|Kind 131|Kind 53|Kind 44"_s);
        row("200 photos", 4, 0, 1u, 2, "89 0 131 82 53 44 55 86 137 8 99 10 141 92", 200, "89 0 131 82", u"Kind 89|Kind 0|Kind 131|Kind 82"_s, 0, 8, 131, u"Kind 131"_s, u"Kind 131|Kind 0|Kind 82|Kind 89"_s);
        row("200 photos", 4, 0, 1u, 3, "127 198 89 0 131 82 53 44 55 86 137 8 99 10", 200, "127 198 89 0", u"Kind 127|Kind 198|Kind 89|Kind 0"_s, 0, 6, 0, u"Kind 0"_s, u"Kind 198|Kind 127|Kind 89|Kind 0"_s);
        row("200 photos", 4, 0.37, 20240607u, 1, "139 50 181 132 103 94 105 136 187 58 149 60 191 142", 200, "139 50 181 132", u"Kind 139|Kind 50|Kind 181|Kind 132"_s, 0, 8, 181, u"Kind 181"_s, u"Kind 181|Kind 50|Kind 132|Kind 139"_s);
        row("200 photos", 4, 0.37, 20240607u, 2, "177 48 139 50 181 132 103 94 105 136 187 58 149 60", 200, "177 48 139 50", u"Kind 177|Kind 48|Kind 139|Kind 50"_s, 0, 2, 50, u"Kind 50"_s, u"Kind 139|Kind 50|Kind 177|Kind 48"_s);
        row("200 photos", 4, 0.37, 20240607u, 3, "95 126 177 48 139 50 181 132 103 94 105 136 187 58", 200, "95 126 177 48", u"Kind 95|Kind 126|Kind 177|Kind 48"_s, 0, 4, 177, u"Kind 177"_s, u"Kind 126|Kind 95|Kind 177|Kind 48"_s);
        row("200 photos", 4, 0.61, 7u, 1, "144 155 186 37 108 199 110 41 192 163 154 165 196 47", 200, "144 155 186 37", u"Kind 144|Kind 155|Kind 186|Kind 37"_s, 0, 1, 155, u"Kind 155"_s, u"Kind 144|Kind 186|Kind 37|Kind 155"_s);
        row("200 photos", 4, 0.61, 7u, 2, "182 153 144 155 186 37 108 199 110 41 192 163 154 165", 200, "182 153 144 155", u"Kind 182|Kind 153|Kind 144|Kind 155"_s, 0, 2, 155, u"Kind 155"_s, u"Kind 144|Kind 155|Kind 182|Kind 153"_s);
        row("200 photos", 4, 0.61, 7u, 3, "100 31 182 153 144 155 186 37 108 199 110 41 192 163", 200, "100 31 182 153", u"Kind 100|Kind 31|Kind 182|Kind 153"_s, 0, 7, 100, u"Kind 100"_s, u"Kind 182|Kind 100|Kind 153|Kind 31"_s);
        row("200 photos", 4, 0.9999, 424242u, 1, "152 123 114 125 156 7 78 169 80 11 162 133 124 135", 200, "152 123 114 125", u"Kind 152|Kind 123|Kind 114|Kind 125"_s, 0, 4, 114, u"Kind 114"_s, u"Kind 123|Kind 152|Kind 114|Kind 125"_s);
        row("200 photos", 4, 0.9999, 424242u, 2, "70 1 152 123 114 125 156 7 78 169 80 11 162 133", 200, "70 1 152 123", u"Kind 70|Kind 1|Kind 152|Kind 123"_s, 0, 2, 123, u"Kind 123"_s, u"Kind 152|Kind 123|Kind 70|Kind 1"_s);
        row("200 photos", 4, 0.9999, 424242u, 3, "68 159 70 1 152 123 114 125 156 7 78 169 80 11", 200, "68 159 70 1", u"Kind 68|Kind 159|Kind 70|Kind 1"_s, 0, 6, 1, u"Kind 1"_s, u"Kind 159|Kind 68|Kind 70|Kind 1"_s);
        row("200 photos", 6, 0, 1u, 1, "131 82 53 44 55 86 137 8 99 10 141 92 63 54", 200, "131 82 53 44 55 86", u"Kind 131|Kind 82|Kind 53|Kind 44|Kind 55|Kind 86"_s, 0, 6, 53, u"Kind 53"_s, u"Kind 82|Kind 131|Kind 53|Kind 55"_s);
        row("200 photos", 6, 0, 1u, 2, "89 0 131 82 53 44 55 86 137 8 99 10 141 92", 200, "89 0 131 82 53 44", u"Kind 89|Kind 0|Kind 131|Kind 82|Kind 53|Kind 44"_s, 0, 12, 131, u"Kind 131"_s, u"Kind 131|Kind 44|Kind 82|Kind 89"_s);
        row("200 photos", 6, 0, 1u, 3, "127 198 89 0 131 82 53 44 55 86 137 8 99 10", 200, "127 198 89 0 131 82", u"Kind 127|Kind 198|Kind 89|Kind 0|Kind 131|Kind 82"_s, 0, 9, 82, u"Kind 82"_s, u"Kind 82|Kind 198|Kind 131|Kind 127"_s);
        row("200 photos", 6, 0.37, 20240607u, 1, "139 50 181 132 103 94 105 136 187 58 149 60 191 142", 200, "139 50 181 132 103 94", u"Kind 139|Kind 50|Kind 181|Kind 132|Kind 103|Kind 94"_s, 0, 11, 103, u"Kind 103"_s, u"Kind 181|Kind 50|Kind 103|Kind 94"_s);
        row("200 photos", 6, 0.37, 20240607u, 2, "177 48 139 50 181 132 103 94 105 136 187 58 149 60", 200, "177 48 139 50 181 132", u"Kind 177|Kind 48|Kind 139|Kind 50|Kind 181|Kind 132"_s, 0, 3, 132, u"Kind 132"_s, u"Kind 50|Kind 177|Kind 132|Kind 139"_s);
        row("200 photos", 6, 0.37, 20240607u, 3, "95 126 177 48 139 50 181 132 103 94 105 136 187 58", 200, "95 126 177 48 139 50", u"Kind 95|Kind 126|Kind 177|Kind 48|Kind 139|Kind 50"_s, 0, 5, 139, u"Kind 139"_s, u"Kind 177|Kind 48|Kind 139|Kind 126"_s);
        row("200 photos", 6, 0.61, 7u, 1, "144 155 186 37 108 199 110 41 192 163 154 165 196 47", 200, "144 155 186 37 108 199", u"Kind 144|Kind 155|Kind 186|Kind 37|Kind 108|Kind 199"_s, 0, 1, 155, u"Kind 155"_s, u"Kind 144|Kind 199|Kind 37|Kind 155"_s);
        row("200 photos", 6, 0.61, 7u, 2, "182 153 144 155 186 37 108 199 110 41 192 163 154 165", 200, "182 153 144 155 186 37", u"Kind 182|Kind 153|Kind 144|Kind 155|Kind 186|Kind 37"_s, 0, 3, 37, u"Kind 37"_s, u"Kind 155|Kind 182|Kind 37|Kind 144"_s);
        row("200 photos", 6, 0.61, 7u, 3, "100 31 182 153 144 155 186 37 108 199 110 41 192 163", 200, "100 31 182 153 144 155", u"Kind 100|Kind 31|Kind 182|Kind 153|Kind 144|Kind 155"_s, 0, 10, 100, u"Kind 100"_s, u"Kind 144|Kind 100|Kind 153|Kind 31"_s);
        row("200 photos", 6, 0.9999, 424242u, 1, "152 123 114 125 156 7 78 169 80 11 162 133 124 135", 200, "152 123 114 125 156 7", u"Kind 152|Kind 123|Kind 114|Kind 125|Kind 156|Kind 7"_s, 0, 6, 114, u"Kind 114"_s, u"Kind 123|Kind 152|Kind 114|Kind 156"_s);
        row("200 photos", 6, 0.9999, 424242u, 2, "70 1 152 123 114 125 156 7 78 169 80 11 162 133", 200, "70 1 152 123 114 125", u"Kind 70|Kind 1|Kind 152|Kind 123|Kind 114|Kind 125"_s, 0, 3, 125, u"Kind 125"_s, u"Kind 123|Kind 70|Kind 125|Kind 152"_s);
        row("200 photos", 6, 0.9999, 424242u, 3, "68 159 70 1 152 123 114 125 156 7 78 169 80 11", 200, "68 159 70 1 152 123", u"Kind 68|Kind 159|Kind 70|Kind 1|Kind 152|Kind 123"_s, 0, 9, 123, u"Kind 123"_s, u"Kind 123|Kind 159|Kind 152|Kind 68"_s);
    }
    // The dealer runs on the board's rows, so both must reach the same record.
    void theDealerDealsTheRecordedTurns_data() { theBoardDealsTheRecordedTurns_data(); }
    void theDealerDealsTheRecordedTurns()
    {
        QFETCH(QString, source);
        QFETCH(int, faces);
        QFETCH(double, drawSeed);
        QFETCH(unsigned, choiceSeed);
        QFETCH(int, turn);
        // Any faces value but 6 picks the four-face board; the rows use only 4 and 6.
        const BoardConfig config = faces == 6 ? BoardConfig::sixFaces() : BoardConfig::fourFaces();
        // The random source returns drawSeed however often it is called, so the draw depends only
        // on the row.
        DistinctDraw draw([drawSeed] { return drawSeed; });
        // No reseed here, unlike the board test: nothing draws on choice before the first deal.
        SeededChoice choice(choiceSeed);
        // Only used for rows without a photo set.
        const DesignedFaces drawn(AppPaths(QStringLiteral("/nergens")));
        const FaceSource *photos = photosFor(source);
        // The dealer is const yet turns differ, so what moves from turn to turn lives in draw and
        // choice, which outlive the loop.
        const TurnDealer dealer(config, draw, choice);
        DealtTurn dealt;
        // The first deal gets a full set of earlier names, all Sander; every later deal gets the
        // names of the turn before.
        dealt.names.fill(u"Sander"_s);
        // Deals turns 1 up to the row's turn; only the last is compared, the earlier ones only
        // advance draw and choice.
        for (int next = 1; next <= turn; ++next)
            dealt = dealer.deal(photos ? *photos : drawn, dealt.names);

        // Only the first fourteen draw numbers and the draw's length are compared; faces, names
        // and options are filled in below.
        Turn shown{joined(dealt.drawnNumbers, 14), int(dealt.drawnNumbers.size()), {}, {}, dealt.table,
                   dealt.pattern, dealt.askedFace, dealt.solution, {}};
        // Just the first faces entries are read, matching the board's place count.
        for (std::size_t i = 0; i < std::size_t(faces); ++i) {
            shown.faces << QString::number(dealt.faces[i]);
            shown.names << dealt.names[i];
        }
        // Every option the dealer returns is taken, so a count that differs from the record shows
        // in the joined string.
        for (const QString &option : dealt.options)
            shown.options << option;
        compareWithTheRecord(shown);
    }

    void theBoardDealsTheRecordedTurns()
    {
        QFETCH(QString, source);
        QFETCH(int, faces);
        QFETCH(double, drawSeed);
        QFETCH(unsigned, choiceSeed);
        QFETCH(int, turn);

        // Scores go into a temporary folder, removed at the end of the test.
        QTemporaryDir dir;
        GameSession session;
        DistinctDraw draw([drawSeed] { return drawSeed; });
        SeededChoice choice(choiceSeed);
        ScoreStore scores(dir.filePath(u"scores1.dat"_s));
        SilentSoundEffects effects;
        SilentSpeech speech;
        PlaySettingsStore settings;
        // Declared after the objects it is given, the board is destroyed before them.
        BoardModel board(faces == 6 ? BoardConfig::sixFaces() : BoardConfig::fourFaces(),
                         BoardModel::Services{session, draw, choice, scores, effects, AppPaths(dir.path()), speech, settings});
        // nullptr for the drawn rows, one of the photo sets otherwise.
        board.setFaceSource(photosFor(source));
        // startUp runs before the reseed, so whatever choices it takes are discarded.
        board.startUp();
        choice.reseed(choiceSeed);  // the backdrop's choice is no part of the turn
        // start deals turn 1 and newTurn each later one, so the loop begins at 2.
        board.start();
        for (int next = 2; next <= turn; ++next)
            board.newTurn();

        // tabelNummer and vraagPatroon fill the table and pattern columns.
        Turn shown{joined(board.drawnNumbers(), 14), int(board.drawnNumbers().size()), {}, {}, board.tabelNummer(),
                   board.vraagPatroon(), board.askedFace(), board.solution(), {}};
        for (int i = 0; i < faces; ++i) {
            // place(i) gives the face number and the name shown at place i.
            shown.faces << QString::number(board.place(i).faceNumber);
            shown.names << board.place(i).name;
        }
        // optionCount sets how many captions are read.
        for (int i = 0; i < BoardModel::optionCount; ++i)
            shown.options << board.optionCaption(i);
        compareWithTheRecord(shown);
    }

private:
    // What a turn dealt, as the table records it.
    struct Turn
    {
        // The first fourteen draw numbers, as joined() makes them.
        QString drawStart;
        // The draw's whole length, compared apart from drawStart.
        int drawSize;
        // Face numbers per place as text, joined by spaces when compared.
        QStringList faces;
        // Place names, joined by | when compared.
        QStringList names;
        int table;
        int pattern;
        int askedFace;
        QString solution;
        // Option captions in button order.
        QStringList options;
    };

    // QFETCH works in this static helper because it reads the running test's current row, so it
    // may only be called from inside a test slot. A failing QCOMPARE returns from the helper
    // alone; both tests call it last, so the test ends there too.
    static void compareWithTheRecord(const Turn &dealt)
    {
        QFETCH(QString, drawStart);
        QFETCH(int, drawSize);
        QFETCH(QString, placeFaces);
        QFETCH(QString, placeNames);
        QFETCH(int, table);
        QFETCH(int, pattern);
        QFETCH(int, askedFace);
        QFETCH(QString, solution);
        QFETCH(QString, options);
        QCOMPARE(dealt.drawStart, drawStart);
        QCOMPARE(dealt.drawSize, drawSize);
        // Lists are joined and compared as one string, so a failure shows the whole recorded line
        // next to the dealt one.
        QCOMPARE(dealt.faces.join(QLatin1Char(' ')), placeFaces);
        QCOMPARE(dealt.names.join(QLatin1Char('|')), placeNames);
        QCOMPARE(dealt.table, table);
        QCOMPARE(dealt.pattern, pattern);
        QCOMPARE(dealt.askedFace, askedFace);
        QCOMPARE(dealt.solution, solution);
        QCOMPARE(dealt.options.join(QLatin1Char('|')), options);
    }
};

QTEST_GUILESS_MAIN(TestTurnDealer)
#include "test_turn_dealer.moc"
