#pragma once

#include "learning/NameProgress.h"

#include <QtGlobal>

#include <map>
#include <vector>

class Calendar;
class Chance;

// The faces of one turn, place by place, and the face asked.
struct ScheduledTurn
{
    std::vector<int> faces;
    int askedFace = -1;
};

// Which faces a player sees and is asked, turn by turn, in one game: a Leitner schedule over the
// names of the photos.
// - A name answered wrong (or run out on) goes back to the first box, is among the faces of the
//   next turn and is asked again within the next 1 to 3 turns.
// - A name answered right moves up a box; the higher its box, the more turns go by before it is
//   asked again, and the more days before it is due in a later game.
// - With many faces, a few are in play at first (new ones where too few known ones are due); two
//   more come in whenever most of the last answers were right.
// - Every face in play is shown before one is shown a third time (a name that was missed comes
//   back whatever its count), and the faces two turns share never keep their places relative to
//   each other.
class NameSchedule
{
public:
    static constexpr int firstInPlay = 6;
    static constexpr int addedAtOnce = 2;
    // More faces come in when at least 4 of the last 5 answers since the last ones came in were right.
    static constexpr int answersWeighed = 5;
    static constexpr int rightNeeded = 4;

    // Turns until a name of a box is asked again in this game, and days until it is due again in
    // a later one.
    static int turnGap(int box);
    static int dayGap(int box);

    // `known` holds the player's progress on each face's name, face by face.
    NameSchedule(std::vector<NameProgress> known, const Calendar &calendar, Chance &chance);

    // The next turn's `places` faces (at most every face there is) and the one asked.
    ScheduledTurn nextTurn(int places);
    // The answer on the last turn's asked face; ignored when that was answered already.
    void answered(bool right);

    int faceCount() const { return int(m_faces.size()); }
    int inPlay() const { return m_inPlay; }
    bool isInPlay(int face) const { return m_faces[std::size_t(face)].inPlay; }
    int box(int face) const { return m_faces[std::size_t(face)].box; }
    // The turn the face is due to be asked, counted from 0.
    qint64 dueTurn(int face) const { return m_faces[std::size_t(face)].dueTurn; }
    int turnsDealt() const { return m_turn; }

private:
    struct Face
    {
        int box = NameProgress::firstBox;
        bool everAsked = false;
        bool inPlay = false;
        qint64 dueTurn = 0;
        int roundShows = 0;  // times shown since every face in play was last shown
    };

    void bringIn(int count);
    int chooseAsked(int turn);
    void fill(std::vector<int> &chosen, int places);
    std::vector<int> arrange(std::vector<int> chosen);
    bool bookedLater(int face, int turn) const;

    std::vector<Face> m_faces;
    Chance &m_chance;
    int m_inPlay = 0;
    int m_turn = 0;
    int m_lastAsked = -1;
    int m_lastAskedTurn = -1;
    bool m_answerOpen = false;
    bool m_askedWasRetry = false;
    std::vector<int> m_previous;
    std::vector<int> m_showNext;       // missed on the last turn: among the next turn's faces
    std::map<int, int> m_retryAt;      // turn -> the missed face asked again in it
    std::vector<bool> m_recentAnswers; // since faces last came in
};
