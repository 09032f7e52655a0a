/*
 * Plays one game on the headless backend and collects the colour pairs its screens show. Whenever
 * the program waits with no key queued, the hook gathers the screen as it stands, then takes the
 * next step, which names the screen to come and queues the keys leading there. Pauses are gathered
 * as well, so a screen that gives way without a key press is still seen.
 */
#include "headless/tour.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "console/console.h"
#include "game/layout.h"
#include "game/program.h"
#include "headless/headless.h"
#include "questions/continents.h"

namespace {

struct Step {
    const char* where;  // the screen that the keys lead to
    std::function<void()> press;
};

bool Blank(uint8_t ch) {
    return ch == ' ' || ch == 0 || ch == 255;
}

void Gather(std::vector<ShownPair>& pairs, const char* where) {
    for (const auto& row : console.cells) {
        for (const Cell& cell : row) {
            // Text in its own background colour cannot be seen, so it adds no pair.
            if (Blank(cell.ch) || cell.fg == cell.bg) continue;
            bool known = false;
            for (const ShownPair& pair : pairs)
                known = known || (pair.fg == cell.fg && pair.bg == cell.bg);
            // A pair is kept once, with the first screen that showed it.
            if (!known) pairs.push_back(ShownPair{cell.fg, cell.bg, where});
        }
    }
}

// Types the capital of the country asked ("Stolica " and the country before
// the answer field), and Enter.
void AnswerRight(const QuestionBank& questions) {
    std::string country;
    // "Stolica " takes 8 columns. Screen positions count from 1 and cells from 0, hence the two
    // subtractions.
    for (int x = kQuestionColumn + 8; x < kAnswerColumn; ++x)
        country += static_cast<char>(console.cells[kQuestionRow - 1][x - 1].ch);
    country.erase(country.find_last_not_of(' ') + 1);
    for (int row = 0; row < questions.setSize; ++row) {
        if (questions.questionTable[row].country.view() == country) {
            HeadlessType(questions.questionTable[row].capital.view());
            HeadlessPress(13);
            return;
        }
    }
    std::fprintf(stderr, "tour: no capital for \"%s\"\n", country.c_str());
    std::abort();
}

}  // namespace

std::vector<ShownPair> PairsOfEveryScreen() {
    GameState game;
    const auto press = [](uint8_t code) { return [code] { HeadlessPress(code); }; };
    const auto extended = [](uint8_t scan) { return [scan] { HeadlessPressExtended(scan); }; };
    std::vector<Step> steps;
    for (int entry = 2; entry <= 7; ++entry)
        steps.push_back({"main screen", extended(kScanDown)});
    steps.push_back({"about box", extended(kScanF5)});
    steps.push_back({"main screen", press('x')});
    steps.push_back({"name box", press(13)});
    steps.push_back({"name box", [] { HeadlessType("Ola"); }});
    steps.push_back({"question", press(13)});
    steps.push_back({"right answer", [&game] { AnswerRight(game.questions); }});
    steps.push_back({"correction", [] { HeadlessType("x\r"); }});
    // One right and one wrong answer came before; these 21 make 23, and the last leads to the
    // rating.
    for (int question = 3; question <= 23; ++question)
        steps.push_back({question < 23 ? "question" : "rating", [] { HeadlessType("x\r"); }});
    steps.push_back({"main screen", extended(kScanF5)});
    steps.push_back({"main screen", press(27)});

    std::vector<ShownPair> pairs;
    const char* where = "main screen";
    std::size_t next = 0;
    // Reset clears hooks, so it must precede both registrations.
    HeadlessReset();
    HeadlessWhenPausing([&](uint16_t) { Gather(pairs, where); });
    HeadlessWhenKeysRunOut([&] {
        Gather(pairs, where);
        if (next == steps.size()) return;
        where = steps[next].where;
        steps[next++].press();
    });
    RunProgram(game);
    // Both hooks refer to locals of this function and must be gone before it returns.
    HeadlessWhenKeysRunOut(nullptr);
    HeadlessWhenPausing(nullptr);
    return pairs;
}
