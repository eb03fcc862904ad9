#pragma once

#include <array>
#include <span>

// One way of asking: which face place is asked, and which place's name each of the four
// option buttons shows.
struct QuestionPattern
{
    int askedPlace;
    std::array<int, 4> optionPlaces;

    // The option button that shows the right name.
    int rightOption() const;
};

namespace QuestionPatterns {

// Row r (1-based) is element r - 1.
std::span<const QuestionPattern> fourFaces();
std::span<const QuestionPattern> sixFaces();

} // namespace QuestionPatterns
