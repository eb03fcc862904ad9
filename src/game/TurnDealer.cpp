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
    m_draw.initGetallen(0, faceCount - 1);
    for (int i = 0; i < faceCount; ++i)
        turn.drawnNumbers.push_back(m_draw.volgendGetal());

    const int tables = faces.tableCount();
    turn.table = tables > 0 ? m_random.upTo(tables) : 0;
    turn.names = shownNames;
    for (std::size_t i = 0; i < std::size_t(m_config.faceCount); ++i) {
        turn.faces[i] = turn.drawnNumbers[i];
        const QString name = faces.name(turn.faces[i], turn.table);
        if (!name.isNull())
            turn.names[i] = name;
        if (const QString said = faces.spokenName(turn.faces[i], turn.table); !said.isEmpty() && said != turn.names[i])
            turn.spoken.insert(turn.names[i], said);
    }

    turn.pattern = m_random.upTo(int(m_config.patterns.size()));
    const QuestionPattern &row = m_config.patterns[std::size_t(turn.pattern - 1)];
    turn.askedFace = turn.faces[std::size_t(row.askedPlace)];
    turn.solution = turn.names[std::size_t(row.askedPlace)];
    for (std::size_t i = 0; i < turn.options.size(); ++i)
        turn.options[i] = turn.names[std::size_t(row.optionPlaces[i])];
    return turn;
}

QStringList DealtTurn::saidNames(int count) const
{
    QStringList said;
    for (int i = 0; i < count && i < int(names.size()); ++i)
        said.append(this->said(names[std::size_t(i)]));
    return said;
}
