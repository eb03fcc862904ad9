/*
 * Builds one DealtTurn per call from the board's config, the given draw and the random choice.
 * Both deal and dealChosen fill the places' faces, then nameFaces gives them names and spoken
 * forms. After that, ask picks a question pattern and reads the asked face, solution and options
 * from the places that pattern points at.
 */
#include "game/TurnDealer.h"

#include "game/FaceSource.h"
#include "game/RandomChoice.h"
#include "random/DistinctDraw.h"

TurnDealer::TurnDealer(const BoardConfig &config, DistinctDraw &draw, RandomChoice &random)
    : m_config(config)
    , m_draw(draw)
    , m_random(random)
{
}

DealtTurn TurnDealer::deal(const FaceSource &faces, const DealtTurn::Names &shownNames) const
{
    DealtTurn turn;
    const int faceCount = faces.faceCount();
    // The draw runs over every face of the source, 0 to faceCount - 1, so drawnNumbers holds one
    // number per face; only the first m_config.faceCount become places.
    m_draw.initGetallen(0, faceCount - 1);
    for (int i = 0; i < faceCount; ++i)
        turn.drawnNumbers.push_back(m_draw.volgendGetal());

    const int tables = faces.tableCount();
    // A source with no tables gives table 0, so the faces keep their own names.
    turn.table = tables > 0 ? m_random.upTo(tables) : 0;
    for (std::size_t i = 0; i < std::size_t(m_config.faceCount); ++i)
        turn.faces[i] = turn.drawnNumbers[i];
    nameFaces(turn, faces, shownNames);
    ask(turn, m_random.upTo(int(m_config.patterns.size())));
    return turn;
}

DealtTurn TurnDealer::dealChosen(const FaceSource &faces, const DealtTurn::Names &shownNames,
                                 const std::vector<int> &chosen, int askedFace) const
{
    DealtTurn turn;
    turn.drawnNumbers = chosen;
    std::size_t askedPlace = 0;
    // If askedFace is not among `chosen`, askedPlace stays 0, the first place.
    for (std::size_t i = 0; i < std::size_t(m_config.faceCount) && i < chosen.size(); ++i) {
        turn.faces[i] = chosen[i];
        if (chosen[i] == askedFace)
            askedPlace = i;
    }
    nameFaces(turn, faces, shownNames);
    // Every place is asked by some of the patterns: one of those, at random.
    std::vector<int> rows;
    for (std::size_t row = 0; row < m_config.patterns.size(); ++row) {
        if (std::size_t(m_config.patterns[row].askedPlace) == askedPlace)
            rows.push_back(int(row) + 1);
    }
    // Pattern rows are 1-based, and the drawn position in `rows` is taken minus one; when no
    // pattern asks that place, any pattern is drawn.
    ask(turn, rows.empty() ? m_random.upTo(int(m_config.patterns.size()))
                           : rows[std::size_t(m_random.upTo(int(rows.size())) - 1)]);
    return turn;
}

void TurnDealer::nameFaces(DealtTurn &turn, const FaceSource &faces, const DealtTurn::Names &shownNames) const
{
    turn.names = shownNames;
    for (std::size_t i = 0; i < std::size_t(m_config.faceCount); ++i) {
        const QString name = faces.name(turn.faces[i], turn.table);
        // A null name means the source has none, so the place keeps what it shows now; an empty
        // but non-null name still replaces it.
        if (!name.isNull())
            turn.names[i] = name;
        // Spoken forms are keyed by the shown name, so said() and saidNames() can look them up
        // from the names alone.
        if (const QString said = faces.spokenName(turn.faces[i], turn.table); !said.isEmpty() && said != turn.names[i])
            turn.spoken.insert(turn.names[i], said);
    }
}

void TurnDealer::ask(DealtTurn &turn, int patternRow) const
{
    turn.pattern = patternRow;
    const QuestionPattern &row = m_config.patterns[std::size_t(turn.pattern - 1)];
    turn.askedFace = turn.faces[std::size_t(row.askedPlace)];
    turn.solution = turn.names[std::size_t(row.askedPlace)];
    for (std::size_t i = 0; i < turn.options.size(); ++i)
        turn.options[i] = turn.names[std::size_t(row.optionPlaces[i])];
}

QStringList DealtTurn::saidNames(int count) const
{
    QStringList said;
    for (int i = 0; i < count && i < int(names.size()); ++i)
        said.append(this->said(names[std::size_t(i)]));
    return said;
}
