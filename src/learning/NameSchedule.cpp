#include "learning/NameSchedule.h"

#include "learning/Calendar.h"
#include "learning/Chance.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <tuple>

namespace {

constexpr std::array<int, NameProgress::lastBox> turnGaps{1, 3, 6, 12, 24};
constexpr std::array<int, NameProgress::lastBox> dayGaps{0, 1, 3, 7, 14};
// A missed name is asked again this many turns on: preferably two (it is seen once in between),
// else one, else three; missed again on that, preferably three, so other names get their turns too.
constexpr std::array<int, 3> retryDelays{2, 1, 3};
constexpr std::array<int, 3> secondRetryDelays{3, 2, 1};
constexpr int arrangementTries = 64;

int boxIndex(int box)
{
    return std::clamp(box, NameProgress::firstBox, NameProgress::lastBox) - 1;
}

bool contains(const std::vector<int> &faces, int face)
{
    return std::find(faces.begin(), faces.end(), face) != faces.end();
}

// No two faces both turns show keep their distance and order: the next turn is not the last one
// shifted along, in part or whole.
bool keepsNoPairInPlace(const std::vector<int> &previous, const std::vector<int> &next)
{
    std::vector<int> shifts;
    for (std::size_t place = 0; place < next.size(); ++place) {
        const auto was = std::find(previous.begin(), previous.end(), next[place]);
        if (was == previous.end())
            continue;
        const int shift = int(place) - int(was - previous.begin());
        if (contains(shifts, shift))
            return false;
        shifts.push_back(shift);
    }
    return true;
}

} // namespace

int NameSchedule::turnGap(int box) { return turnGaps[std::size_t(boxIndex(box))]; }

int NameSchedule::dayGap(int box) { return dayGaps[std::size_t(boxIndex(box))]; }

NameSchedule::NameSchedule(std::vector<NameProgress> known, const Calendar &calendar, Chance &chance)
    : m_chance(chance)
{
    const QDateTime now = calendar.now();
    m_faces.resize(known.size());
    for (std::size_t i = 0; i < known.size(); ++i) {
        Face &face = m_faces[i];
        face.box = std::clamp(known[i].box, NameProgress::firstBox, NameProgress::lastBox);
        face.everAsked = known[i].asked > 0;
        face.inPlay = face.everAsked;
        // Due at once when its days have gone by; else later in the game, by its box.
        const bool dueByDays = !face.everAsked || !known[i].last.isValid()
            || known[i].last.addDays(dayGap(face.box)) <= now;
        face.dueTurn = dueByDays ? 0 : turnGap(face.box);
        if (face.inPlay)
            ++m_inPlay;
    }
    // A game starts with a few names to ask: new ones where too few of the known ones are due.
    const auto dueAtOnce = std::count_if(m_faces.begin(), m_faces.end(), [](const Face &f) {
        return f.inPlay && f.dueTurn == 0;
    });
    bringIn(firstInPlay - int(dueAtOnce));
}

void NameSchedule::bringIn(int count)
{
    std::vector<int> waiting;
    for (std::size_t i = 0; i < m_faces.size(); ++i) {
        if (!m_faces[i].inPlay)
            waiting.push_back(int(i));
    }
    for (int n = 0; n < count && !waiting.empty(); ++n) {
        const auto pick = waiting.begin() + m_chance.below(int(waiting.size()));
        Face &face = m_faces[std::size_t(*pick)];
        face.inPlay = true;
        face.dueTurn = m_turn;
        face.roundShows = 0;
        ++m_inPlay;
        waiting.erase(pick);
    }
}

bool NameSchedule::bookedLater(int face, int turn) const
{
    return std::any_of(m_retryAt.upper_bound(turn), m_retryAt.end(), [face](const auto &booked) {
        return booked.second == face;
    });
}

int NameSchedule::chooseAsked(int turn)
{
    if (const auto booked = m_retryAt.find(turn); booked != m_retryAt.end())
        return booked->second;
    // Due names first, those seen before ahead of new ones, the longest due first; then the one
    // due soonest. Never a face booked for a later turn, nor one shown twice in this round, nor the last one asked, while there is another.
    using Rank = std::tuple<bool, int, int, bool, qint64, int>;
    int best = -1;
    Rank bestRank{};
    for (std::size_t i = 0; i < m_faces.size(); ++i) {
        const Face &face = m_faces[i];
        if (!face.inPlay)
            continue;
        const bool due = face.dueTurn <= turn;
        const Rank rank{bookedLater(int(i), turn), face.roundShows >= 2 ? 1 : 0, int(i) == m_lastAsked ? 1 : 0, !due,
                        due && !face.everAsked ? 1 : face.dueTurn, m_chance.below(1 << 16)};
        if (best < 0 || rank < bestRank) {
            best = int(i);
            bestRank = rank;
        }
    }
    return best;
}

void NameSchedule::fill(std::vector<int> &chosen, int places)
{
    // The least shown first, then those not on the last turn, at random among equals.
    using Rank = std::tuple<int, int, int>;
    std::vector<std::pair<Rank, int>> candidates;
    for (std::size_t i = 0; i < m_faces.size(); ++i) {
        const Face &face = m_faces[i];
        if (!face.inPlay || contains(chosen, int(i)))
            continue;
        candidates.push_back({{face.roundShows, contains(m_previous, int(i)) ? 1 : 0, m_chance.below(1 << 16)}, int(i)});
    }
    std::sort(candidates.begin(), candidates.end());
    for (const auto &candidate : candidates) {
        if (int(chosen.size()) >= places)
            break;
        chosen.push_back(candidate.second);
    }
}

std::vector<int> NameSchedule::arrange(std::vector<int> chosen)
{
    auto shuffle = [this](std::vector<int> &faces) {
        for (std::size_t i = faces.size(); i > 1; --i)
            std::swap(faces[i - 1], faces[std::size_t(m_chance.below(int(i)))]);
    };
    for (int attempt = 0; attempt < arrangementTries; ++attempt) {
        shuffle(chosen);
        if (keepsNoPairInPlace(m_previous, chosen))
            return chosen;
    }
    // Rarely needed: some order always fits (the faces' shifts can all differ), so look at every one.
    std::sort(chosen.begin(), chosen.end());
    do {
        if (keepsNoPairInPlace(m_previous, chosen))
            return chosen;
    } while (std::next_permutation(chosen.begin(), chosen.end()));
    return chosen;
}

ScheduledTurn NameSchedule::nextTurn(int places)
{
    places = std::clamp(places, 0, faceCount());
    const int turn = m_turn;
    if (m_inPlay < places)
        bringIn(places - m_inPlay);
    // A new round once every face in play has been shown.
    if (std::all_of(m_faces.begin(), m_faces.end(), [](const Face &f) { return !f.inPlay || f.roundShows > 0; })) {
        for (Face &face : m_faces)
            face.roundShows = 0;
    }

    ScheduledTurn next;
    if (places == 0)
        return next;
    m_askedWasRetry = m_retryAt.contains(turn);
    next.askedFace = chooseAsked(turn);
    std::vector<int> chosen{next.askedFace};
    for (const int face : m_showNext) {
        if (int(chosen.size()) < places && !contains(chosen, face))
            chosen.push_back(face);
    }
    fill(chosen, places);
    next.faces = arrange(std::move(chosen));

    for (const int face : next.faces)
        ++m_faces[std::size_t(face)].roundShows;
    m_retryAt.erase(turn);
    m_showNext.clear();
    m_previous = next.faces;
    m_lastAsked = next.askedFace;
    m_lastAskedTurn = turn;
    m_answerOpen = true;
    ++m_turn;
    return next;
}

void NameSchedule::answered(bool right)
{
    if (!m_answerOpen || m_lastAsked < 0)
        return;
    m_answerOpen = false;
    Face &face = m_faces[std::size_t(m_lastAsked)];
    face.everAsked = true;
    if (right) {
        face.box = std::min(face.box + 1, NameProgress::lastBox);
        face.dueTurn = m_lastAskedTurn + turnGap(face.box);
    } else {
        face.box = NameProgress::firstBox;
        m_showNext.push_back(m_lastAsked);
        for (const int delay : m_askedWasRetry ? secondRetryDelays : retryDelays) {
            const int at = m_lastAskedTurn + delay;
            if (!m_retryAt.contains(at)) {
                m_retryAt[at] = m_lastAsked;
                face.dueTurn = at;
                break;
            }
        }
    }

    m_recentAnswers.push_back(right);
    if (int(m_recentAnswers.size()) > answersWeighed)
        m_recentAnswers.erase(m_recentAnswers.begin());
    if (int(m_recentAnswers.size()) == answersWeighed
        && std::count(m_recentAnswers.begin(), m_recentAnswers.end(), true) >= rightNeeded && m_inPlay < faceCount()) {
        bringIn(addedAtOnce);
        m_recentAnswers.clear();
    }
}
