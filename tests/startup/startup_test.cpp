// Start-up when the question table cannot be had. This executable replaces
// the global nothrow operator new[], through which the table is taken, so
// that it fails on request.
#include <gtest/gtest.h>

#include <cstddef>
#include <new>
#include <string>

#include "console/console.h"
#include "game/program.h"
#include "headless/headless.h"
#include "questions/continents.h"
#include "tests/support/screen.h"

using namespace globika;
using namespace globika::console;
using namespace globika::game;
using namespace globika::headless;
using namespace globika::questions;
using namespace globika::tests;

namespace {

bool failArrayNew = false;
int arrayNewCalls = 0;
std::size_t arrayNewSize = 0;

}  // namespace

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    ++arrayNewCalls;
    arrayNewSize = size;
    if (failArrayNew) return nullptr;
    // The ordinary operator, so that delete[] gets a block of its own kind.
    return ::operator new[](size);
}

namespace {

struct Outcome {
    int exitCode;
    std::string stderrText;
    int arrayNewCalls;
    std::size_t arrayNewSize;
    const QuestionEntry* table;  // the question table the run left behind
};

// Runs the program from a fresh console; the first wait for a key presses
// ESC, and counts as a failure when `expectMenu` is false.
Outcome RunStartingWith(bool failTable, bool expectMenu) {
    HeadlessReset();
    HeadlessWhenKeysRunOut([expectMenu] {
        if (!expectMenu) ADD_FAILURE() << "the program went on to the menu";
        HeadlessPress(27);
    });
    arrayNewCalls = 0;
    failArrayNew = failTable;
    testing::internal::CaptureStderr();
    GameState game;
    const int exitCode = RunProgram(game);
    const std::string stderrText = testing::internal::GetCapturedStderr();
    failArrayNew = false;
    HeadlessWhenKeysRunOut(nullptr);
    return Outcome{exitCode, stderrText, arrayNewCalls, arrayNewSize, game.questions.questionTable};
}

// A whole screen map of one character.
std::string Filled(char c) {
    std::string rows;
    for (int row = 0; row < 25; ++row)
        rows += std::string(80, c) + (row < 24 ? "\n" : "");
    return rows;
}

TEST(StartUp, WithoutTheQuestionTableTheRunStopsWith203) {
    const Outcome outcome = RunStartingWith(true, false);
    EXPECT_EQ(outcome.exitCode, 203);
    EXPECT_EQ(outcome.stderrText, "globika: za malo pamieci na tablice pytan (blad 203)\n");
    EXPECT_EQ(outcome.arrayNewCalls, 1);
    EXPECT_EQ(outcome.table, nullptr);
    // Nothing was drawn and nothing waited; the terminal is back as it was.
    EXPECT_EQ(HeadlessWaits(), 0u);
    EXPECT_EQ(console::state.mode, kUserTerminal);
    EXPECT_EQ(ScreenText(), Filled(' '));
    EXPECT_EQ(ScreenForeground(), Filled('7'));
    EXPECT_EQ(ScreenBackground(), Filled('0'));
}

TEST(StartUp, TheQuestionTableIsTakenOnceThroughNothrowNew) {
    const Outcome outcome = RunStartingWith(false, true);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.stderrText, "");
    EXPECT_EQ(outcome.arrayNewCalls, 1);
    EXPECT_EQ(outcome.arrayNewSize, kQuestionTableRows * sizeof(QuestionEntry));
}

}  // namespace
