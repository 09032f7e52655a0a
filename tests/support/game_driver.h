// Playing the quiz headless: the question is read off the screen where the
// game's layout puts it and looked up in the loaded set, so that a test can
// answer it right or wrong on purpose.
#pragma once

#include <string>

#include "game/layout.h"
#include "questions/continents.h"
#include "tests/support/screen.h"

// The country of the question on the screen, or empty when none is shown.
inline std::string AskedCountry() {
    const std::string shown = RowText(kQuestionRow, kQuestionColumn, kAnswerColumn - 1);
    if (shown.rfind("Stolica ", 0) != 0) return {};
    std::string country = shown.substr(8);
    while (!country.empty() && country.back() == ' ')
        country.pop_back();
    return country;
}

// The row of the loaded set (0 to setSize - 1) whose country is asked, or -1.
inline int AskedRow(const QuestionBank& questions) {
    const std::string country = AskedCountry();
    if (country.empty()) return -1;
    for (int row = 0; row < questions.setSize; ++row)
        if (questions.questionTable[row].country.view() == country) return row;
    return -1;
}
