// Driving the whole program through the menu in tests, and the main screen as
// the first pass of the menu cycle draws it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "game/program.h"
#include "headless/headless.h"
#include "tests/support/golden.h"
#include "tests/support/screen.h"

namespace globika::tests {

// One key of a script: a character code, or an extended key's scan code.
struct Press {
    uint8_t code;
    bool extended = false;
};

inline Press Ext(uint8_t scanCode) {
    return Press{scanCode, true};
}

inline void PressKeys(const std::vector<Press>& keys) {
    for (const Press& key : keys) {
        if (key.extended)
            headless::HeadlessPressExtended(key.code);
        else
            headless::HeadlessPress(key.code);
    }
}

// Runs the program on a fresh console with `game` as its state. Each step
// runs in turn when the program waits for a key with the script empty: it
// looks at the screen and presses the next keys. Returns the exit code. A
// program that ends before its last step, or still waits after it, fails the
// test; in the second case ESC and Enter are pressed until it ends, so one
// fault does not stop the whole run.
inline int RunProgramThrough(game::GameState& game,
                             const std::vector<std::function<void()>>& steps) {
    headless::HeadlessReset();
    std::size_t next = 0;
    int strays = 0;
    headless::HeadlessWhenKeysRunOut([&] {
        if (next < steps.size()) {
            steps[next++]();
            return;
        }
        if (strays == 0) ADD_FAILURE() << "the program still waits for a key after its last step";
        if (++strays > 8) return;
        if (strays > 1) headless::HeadlessPress(console::kKeyEnter);
        headless::HeadlessPress(console::kKeyEscape);
    });
    const int exitCode = game::RunProgram(game);
    headless::HeadlessWhenKeysRunOut(nullptr);
    EXPECT_EQ(next, steps.size()) << "the program ended before its last step";
    return exitCode;
}

// The same from a fresh state of the game's own.
inline int RunProgramThrough(const std::vector<std::function<void()>>& steps) {
    game::GameState game;
    return RunProgramThrough(game, steps);
}

// The whole screen and the cursor.
struct Snapshot {
    std::string text;
    std::string foreground;
    std::string background;
    int cursorX = 0;
    int cursorY = 0;
};

inline Snapshot TakeSnapshot() {
    return Snapshot{ScreenText(), ScreenForeground(), ScreenBackground(), console::state.cursorX,
                    console::state.cursorY};
}

inline void ExpectScreen(const Snapshot& actual, const Snapshot& expected) {
    EXPECT_EQ(actual.text, expected.text);
    EXPECT_EQ(actual.foreground, expected.foreground);
    EXPECT_EQ(actual.background, expected.background);
    EXPECT_EQ(actual.cursorX, expected.cursorX);
    EXPECT_EQ(actual.cursorY, expected.cursorY);
}

// The main screen with entry 1 highlighted, as the first pass of the menu
// cycle draws it.
inline const GoldenScreen& MainScreenGolden() {
    static const GoldenScreen golden = ReadGoldenScreen("tests/game/main_screen.txt");
    return golden;
}

// The main screen with `entry` highlighted: the bar moves from row 14 to the
// entry's row, and the cursor with it.
inline Snapshot MainScreen(int entry) {
    const GoldenScreen& golden = MainScreenGolden();
    std::vector<std::string> background = golden.background;
    if (background.size() == 25) std::swap(background[13], background[12 + entry]);
    return Snapshot{JoinRows(golden.text), JoinRows(golden.foreground), JoinRows(background),
                    golden.cursorX, golden.cursorY - 1 + entry};
}

}  // namespace globika::tests
