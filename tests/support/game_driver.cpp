/*
 * Reads the question off the headless console's screen, finds its row in the loaded set and types
 * that row's capital.
 */
#include "tests/support/game_driver.h"

#include "game/layout.h"
#include "headless/headless.h"
#include "tests/support/screen.h"

namespace globika::tests {

using namespace globika::game;

std::string AskedCountry() {
    // Stops one column short of the answer, keeping typed letters out of the country.
    return CountryOfQuestion(RowText(kQuestionRow, kQuestionColumn, kAnswerColumn - 1));
}

int AskedRow(const questions::QuestionBank& questions) {
    return RowOfCountry(questions, AskedCountry());
}

bool AnswerRight(const questions::QuestionBank& questions) {
    const int row = AskedRow(questions);
    if (row < 0) return false;
    headless::HeadlessType(questions.questionTable[row].capital.view());
    headless::HeadlessPress(console::kKeyEnter);
    return true;
}

}  // namespace globika::tests
