// Playing the quiz from outside: the question is read off the screen where
// the game's layout puts it and looked up in the loaded set, so that a test,
// the tour or a benchmark can answer it right or wrong on purpose. The first
// two functions only take text, so that a reader of another screen (the
// benchmarks' model terminal) can use them too.
#pragma once

#include <string>
#include <string_view>

#include "questions/continents.h"

namespace globika::tests {

// The country of a question as shown from the question's first cell: the text
// after "Stolica ", trailing blanks dropped; empty when `shown` is no question.
inline std::string CountryOfQuestion(std::string_view shown) {
    constexpr std::string_view kAsk = "Stolica ";
    if (shown.substr(0, kAsk.size()) != kAsk) return {};
    std::string country(shown.substr(kAsk.size()));
    while (!country.empty() && country.back() == ' ')
        country.pop_back();
    return country;
}

// The row of the loaded set (0 to setSize - 1) whose country is `country`, or
// -1. A country that keeps blanks at its end is found by its shown text.
inline int RowOfCountry(const questions::QuestionBank& questions, std::string_view country) {
    if (country.empty()) return -1;
    for (int row = 0; row < questions.setSize; ++row) {
        std::string_view stored = questions.questionTable[row].country.view();
        while (!stored.empty() && stored.back() == ' ')
            stored.remove_suffix(1);
        if (stored == country) return row;
    }
    return -1;
}

// The country of the question on the headless console's screen, or empty.
std::string AskedCountry();
// The row of the loaded set asked on the headless console's screen, or -1.
int AskedRow(const questions::QuestionBank& questions);
// Types the capital of the country asked on the headless console's screen,
// and Enter. False, with nothing typed, when no question of the set is shown.
bool AnswerRight(const questions::QuestionBank& questions);

}  // namespace globika::tests
