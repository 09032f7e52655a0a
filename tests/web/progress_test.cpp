// Whether a game is in progress, told from the screen at every wait of a
// whole run: the menu and the about box, the name dialog, the questions and
// the pauses after them, the rating, a restart, and a game left with ESC.
#include "web/progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "game/program.h"
#include "headless/headless.h"

using namespace globika;
using namespace globika::console;
using namespace globika::game;
using namespace globika::headless;
using namespace globika::web;

namespace {

struct Step {
    const char* where;  // the screen the program waits on
    bool inProgress;
    Key next;  // the key then pressed
};

constexpr Key Ext(uint8_t scan) {
    return Key{scan, true};
}
constexpr Key Code(uint8_t code) {
    return Key{code, false};
}

TEST(GameInProgress, FromTheNameDialogToTheRating) {
    std::vector<Step> steps = {
        {"the menu", false, Ext(kScanF5)},
        {"the about box", false, Code('x')},
        {"the menu again", false, Ext(kScanDown)},
        {"the menu on entry 2", false, Code(13)},
        {"the name dialog", true, Code('O')},
        {"the name dialog with a letter", true, Code(13)},
    };
    for (int q = 1; q <= 23; ++q) {
        steps.push_back({"a question", true, Code('x')});
        steps.push_back({"a question with a letter", true, Code(13)});
    }
    steps.push_back({"the rating", false, Ext(kScanF5)});
    steps.push_back({"the menu after the rating", false, Code(13)});
    steps.push_back({"the second name dialog", true, Code(13)});
    steps.push_back({"the second game's question", true, Code(27)});

    HeadlessReset();
    std::size_t step = 0;
    std::vector<bool> duringPauses;
    HeadlessWhenPausing(
        [&](uint16_t) { duringPauses.push_back(GameInProgress(console::state.cells)); });
    HeadlessWhenKeysRunOut([&] {
        ASSERT_LT(step, steps.size());
        const Step& now = steps[step++];
        EXPECT_EQ(GameInProgress(console::state.cells), now.inProgress) << "at " << now.where;
        now.next.extended ? HeadlessPressExtended(now.next.code) : HeadlessPress(now.next.code);
    });
    GameState game;
    RunProgram(game);
    HeadlessWhenKeysRunOut(nullptr);
    HeadlessWhenPausing(nullptr);
    EXPECT_EQ(step, steps.size());
    EXPECT_FALSE(GameInProgress(console::state.cells)) << "after ESC";
    // The verdicts' tones and the corrections' pauses, all within the game.
    EXPECT_EQ(duringPauses, std::vector<bool>(duringPauses.size(), true));
    EXPECT_GE(duringPauses.size(), 23u);
}

}  // namespace
