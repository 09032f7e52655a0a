// The menu cycle from the outside: the ways out of the run, and restarts
// that bring back the main screen from inside a game.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "questions/continents.h"
#include "tests/game/menu_driver.h"

using namespace globika;
using namespace globika::console;
using namespace globika::game;
using namespace globika::headless;
using namespace globika::questions;
using namespace globika::tests;

namespace {

// Name, Enter, then 23 wrong answers: the game ends on the rating screen.
void PlayToTheRating() {
    HeadlessType("Ola\r");
    for (int question = 0; question < 23; ++question)
        HeadlessType("x\r");
}

struct QuitCase {
    const char* where;
    std::vector<std::function<void()>> steps;
};

TEST(Program, EscEndsTheRunOnABlankScreenInTheStartMode) {
    const QuitCase cases[] = {
        {"menu", {[] { HeadlessPress(kKeyEscape); }}},
        {"answer field",
         {[] { HeadlessPress(kKeyEnter); }, [] { HeadlessType("Ola\r"); },
          [] { HeadlessPress(kKeyEscape); }}},
        {"rating screen",
         {[] { HeadlessPress(kKeyEnter); }, PlayToTheRating, [] { HeadlessPress(kKeyEscape); }}},
    };
    const std::string blankText(80, ' '), blankForeground(80, '7'), blankBackground(80, '0');
    for (const QuitCase& c : cases) {
        SCOPED_TRACE(c.where);
        GameState game;
        const int exitCode = RunProgramThrough(game, c.steps);
        EXPECT_EQ(exitCode, 0);
        EXPECT_EQ(console::state.mode, kUserTerminal);
        EXPECT_EQ(ScreenText(), JoinRows(std::vector<std::string>(25, blankText)));
        EXPECT_EQ(ScreenForeground(), JoinRows(std::vector<std::string>(25, blankForeground)));
        EXPECT_EQ(ScreenBackground(), JoinRows(std::vector<std::string>(25, blankBackground)));
        EXPECT_EQ(console::state.cursorX, 1);
        EXPECT_EQ(console::state.cursorY, 1);
        EXPECT_EQ(game.questions.questionTable, nullptr);
    }
}

// What the menu shows at the start of a pass, and what the pass stands on.
struct PassStart {
    std::string text;
    std::string foreground;  // columns 1-79: column 80 keeps the last text colour
    std::string background;
    int cursorX, cursorY;
    const void* frame;  // deeper on a pass that runs inside another
    const QuestionEntry* table;
};

// Restarts alternate between the answer field (F5 at the first question) and
// the rating screen (F5 after 23 answers), each from a game of another set.
// Every pass draws the main screen afresh with entry 1 highlighted, Enter
// loads the set highlighted now, and no pass runs inside another.
TEST(Program, RestartBringsBackTheMainScreenWithEntryOneHighlighted) {
    constexpr int kPasses = 14;
    constexpr int kSizes[] = {42, 3, 36, 46, 36, 9, 15};
    GameState game;
    const QuestionBank& questions = game.questions;
    std::vector<PassStart> starts;
    std::vector<int> sizesPlayed;
    std::vector<std::function<void()>> steps;
    for (int pass = 0; pass <= kPasses; ++pass) {
        steps.push_back([&starts, &questions, pass] {
            starts.push_back(PassStart{ScreenText(), ScreenForeground(1, 1, 79, 25),
                                       ScreenBackground(), console::state.cursorX,
                                       console::state.cursorY, __builtin_frame_address(0),
                                       questions.questionTable});
            if (pass == kPasses) {
                HeadlessPress(kKeyEscape);
                return;
            }
            for (int down = 0; down < pass % 7; ++down)
                HeadlessPressExtended(kScanDown);
            HeadlessPress(kKeyEnter);
        });
        if (pass == kPasses) break;
        steps.push_back([&sizesPlayed, &questions, pass] {
            sizesPlayed.push_back(questions.setSize);
            if (pass % 2 == 0) {
                HeadlessType("Ola\r");
            } else {
                PlayToTheRating();
            }
            HeadlessPressExtended(kScanF5);
        });
    }
    EXPECT_EQ(RunProgramThrough(game, steps), 0);

    const Snapshot mainScreen = MainScreen(1);
    std::string mainForeground;
    for (std::size_t row = 0; row < 25; ++row)
        mainForeground += mainScreen.foreground.substr(row * 81, 79) + (row < 24 ? "\n" : "");
    ASSERT_EQ(starts.size(), std::size_t(kPasses + 1));
    ASSERT_EQ(sizesPlayed.size(), std::size_t(kPasses));
    for (int pass = 0; pass < kPasses; ++pass)
        EXPECT_EQ(sizesPlayed[pass], kSizes[pass % 7]) << "pass " << pass;
    for (int pass = 0; pass <= kPasses; ++pass) {
        SCOPED_TRACE(testing::Message() << "pass " << pass);
        const PassStart& start = starts[pass];
        EXPECT_EQ(start.text, mainScreen.text);
        EXPECT_EQ(start.foreground, mainForeground);
        EXPECT_EQ(start.background, mainScreen.background);
        EXPECT_EQ(start.cursorX, 26);
        EXPECT_EQ(start.cursorY, 14);
        EXPECT_EQ(start.frame, starts[0].frame);
        EXPECT_EQ(start.table, starts[0].table);
    }
}

// Each pass seeds the generator afresh from the time of day. Nothing pauses
// between the two first questions, so the clock reads the same for both
// passes, and both ask the same question.
TEST(Program, EveryPassSeedsTheGeneratorAgain) {
    std::vector<std::string> firstQuestions;
    const auto play = [] { HeadlessPress(kKeyEnter); };
    const auto name = [] { HeadlessType("Ola\r"); };
    const auto restart = [&] {
        firstQuestions.push_back(RowText(12, 12, 45));
        HeadlessPressExtended(kScanF5);
    };
    const auto quit = [&] {
        firstQuestions.push_back(RowText(12, 12, 45));
        HeadlessPress(kKeyEscape);
    };
    RunProgramThrough({play, name, restart, play, name, quit});
    ASSERT_EQ(firstQuestions.size(), 2u);
    EXPECT_EQ(firstQuestions[1], firstQuestions[0]);
}

}  // namespace
