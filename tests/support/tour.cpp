/*
 * Plays the program through a fixed script of key presses and collects the colour pairs on its
 * screens. RunProgram drives it: each time the keys run out, a hook gathers from the screen and
 * then presses the next step's keys, and pauses gather too. The script depends on the order in
 * which the game shows its screens.
 */
#include "tests/support/tour.h"

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "console/console.h"
#include "game/program.h"
#include "headless/headless.h"
#include "tests/support/game_driver.h"

namespace globika::tests {

using namespace globika::console;
using namespace globika::game;
using namespace globika::headless;

namespace {

struct TourStep {
    const char* where;  // the screen that the keys lead to
    std::function<void()> press;
};

bool Blank(uint8_t ch) {
    return ch == ' ' || ch == 0 || ch == 255;
}

// A pair already known is skipped, so its entry keeps the screen where it was first met.
void Gather(std::vector<ShownPair>& pairs, const char* where) {
    for (const auto& row : console::state.cells) {
        for (const Cell& cell : row) {
            if (Blank(cell.ch) || cell.fg == cell.bg) continue;
            bool known = false;
            for (const ShownPair& pair : pairs)
                known = known || (pair.fg == cell.fg && pair.bg == cell.bg);
            if (!known) pairs.push_back(ShownPair{cell.fg, cell.bg, where});
        }
    }
}

}  // namespace

std::vector<ShownPair> PairsOfEveryScreen() {
    GameState game;
    // Looks at the questions when the step is played, not when the script is built.
    const auto answerRight = [&game] {
        if (AnswerRight(game.questions)) return;
        std::fprintf(stderr, "tour: no question of the set on the screen\n");
        std::abort();
    };
    const auto press = [](uint8_t code) { return [code] { HeadlessPress(code); }; };
    const auto extended = [](uint8_t scan) { return [scan] { HeadlessPressExtended(scan); }; };
    std::vector<TourStep> steps;
    for (int entry = 2; entry <= 7; ++entry)
        steps.push_back({"main screen", extended(kScanDown)});
    steps.push_back({"about box", extended(kScanF5)});
    steps.push_back({"main screen", press('x')});
    steps.push_back({"name box", press(kKeyEnter)});
    steps.push_back({"name box", [] { HeadlessType("Ola"); }});
    steps.push_back({"question", press(kKeyEnter)});
    steps.push_back({"right answer", answerRight});
    steps.push_back({"correction", [] { HeadlessType("x\r"); }});
    // Twenty answers lead to another question, and the one counted as 23 leads to the rating.
    for (int question = 3; question <= 23; ++question)
        steps.push_back({question < 23 ? "question" : "rating", [] { HeadlessType("x\r"); }});
    steps.push_back({"main screen", extended(kScanF5)});
    steps.push_back({"main screen", press(kKeyEscape)});

    std::vector<ShownPair> pairs;
    const char* where = "main screen";
    std::size_t next = 0;
    HeadlessReset();
    HeadlessWhenPausing([&](uint16_t) { Gather(pairs, where); });
    // The screen is gathered under the old name before the name changes; the new name is set
    // before the press, so that pauses the keys bring on are credited to the screen they lead to.
    HeadlessWhenKeysRunOut([&] {
        Gather(pairs, where);
        if (next == steps.size()) return;
        where = steps[next].where;
        steps[next++].press();
    });
    RunProgram(game);
    // Both hooks refer to locals of this function, so they are removed before it returns.
    HeadlessWhenKeysRunOut(nullptr);
    HeadlessWhenPausing(nullptr);
    return pairs;
}

}  // namespace globika::tests
