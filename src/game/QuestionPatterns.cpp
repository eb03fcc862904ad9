/*
 * Holds fixed tables of question patterns for boards of four and six faces, and finds for one
 * pattern which option button carries the asked place's name.
 */
#include "game/QuestionPatterns.h"

int QuestionPattern::rightOption() const
{
    // Scans the four buttons in order and returns the first whose place is the asked one, or -1
    // when none is; row {3, {2, 3, 0, 1}} gives 1.
    for (int i = 0; i < 4; ++i) {
        if (optionPlaces[std::size_t(i)] == askedPlace)
            return i;
    }
    return -1;
}

namespace QuestionPatterns {

namespace {

// Places run 0 to 3 here and 0 to 5 in the six-face table; every row lists its asked place among
// its options.
constexpr std::array<QuestionPattern, 8> fourFaceRows{{
    {1, {0, 2, 3, 1}},
    {3, {2, 3, 0, 1}},
    {0, {1, 2, 3, 0}},
    {2, {1, 0, 2, 3}},
    {1, {2, 1, 3, 0}},
    {3, {1, 0, 2, 3}},
    {0, {2, 0, 3, 1}},
    {2, {2, 1, 3, 0}},
}};

constexpr std::array<QuestionPattern, 12> sixFaceRows{{
    {1, {0, 5, 3, 1}},
    {3, {5, 3, 0, 4}},
    {5, {3, 0, 5, 2}},
    {0, {1, 4, 3, 0}},
    {4, {2, 3, 4, 1}},
    {2, {1, 0, 2, 4}},
    {1, {5, 1, 3, 4}},
    {3, {4, 0, 2, 3}},
    {5, {5, 1, 4, 0}},
    {0, {4, 0, 3, 1}},
    {4, {2, 1, 4, 5}},
    {2, {2, 5, 3, 0}},
}};

} // namespace

std::span<const QuestionPattern> fourFaces() { return fourFaceRows; }
std::span<const QuestionPattern> sixFaces() { return sixFaceRows; }

} // namespace QuestionPatterns
