#pragma once

#include "game/BoardModel.h"

#include <QObject>
#include <QStringList>

// Does for a board model what its window does as an answer is judged: it shows the outcome
// ("outcome" in the log), shows the verdict once the outcome has sounded ("message:<title>",
// noting what the board showed meanwhile), and then asks for the next turn as "OK" does.
class WindowStandIn : public QObject
{
public:
    explicit WindowStandIn(BoardModel &board, QStringList *log = nullptr)
        : m_board(board)
        , m_log(log)
    {
        connect(&board, &BoardModel::phaseChanged, this, [this](BoardModel::Phase phase) {
            if (phase == BoardModel::Phase::Judged && m_log)
                m_log->append(QStringLiteral("outcome"));
        });
        connect(&board, &BoardModel::outcomeSounded, this, [this] {
            const AnswerMessage message = m_board.message();
            ++messages;
            title = message.title;
            text = message.text;
            if (m_log)
                m_log->append(QStringLiteral("message:") + title);
            barDuringMessage = m_board.barValue();
            markDuringMessage = m_board.markVisible() ? m_board.mark() : BoardModel::Mark::None;
            frameDuringMessage = m_board.frameVisible() ? m_board.frameColour() : BoardModel::FrameColour::White;
            timersOffDuringMessage = !m_board.memoriseTimerRunning() && !m_board.countdownTimerRunning();
            m_board.nextTurn();
        });
    }

    int messages = 0;
    QString title;
    QString text;
    int barDuringMessage = -1;
    BoardModel::Mark markDuringMessage = BoardModel::Mark::None;
    BoardModel::FrameColour frameDuringMessage = BoardModel::FrameColour::White;
    bool timersOffDuringMessage = false;

private:
    BoardModel &m_board;
    QStringList *m_log;
};
