// Driving the whole program through the menu in tests, and the main screen as
// the first pass of the menu cycle draws it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "game/program.h"
#include "headless/headless.h"
#include "tests/support/screen.h"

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
            HeadlessPressExtended(key.code);
        else
            HeadlessPress(key.code);
    }
}

// Runs the program on a fresh console with `game` as its state. Each step
// runs in turn when the program waits for a key with the script empty: it
// looks at the screen and presses the next keys. Returns the exit code. A
// program that ends before its last step, or still waits after it, fails the
// test; in the second case ESC and Enter are pressed until it ends, so one
// fault does not stop the whole run.
inline int RunProgramThrough(GameState& game, const std::vector<std::function<void()>>& steps) {
    HeadlessReset();
    std::size_t next = 0;
    int strays = 0;
    HeadlessWhenKeysRunOut([&] {
        if (next < steps.size()) {
            steps[next++]();
            return;
        }
        if (strays == 0) ADD_FAILURE() << "the program still waits for a key after its last step";
        if (++strays > 8) return;
        if (strays > 1) HeadlessPress(kKeyEnter);
        HeadlessPress(kKeyEscape);
    });
    const int exitCode = RunProgram(game);
    HeadlessWhenKeysRunOut(nullptr);
    EXPECT_EQ(next, steps.size()) << "the program ended before its last step";
    return exitCode;
}

// The same from a fresh state of the game's own.
inline int RunProgramThrough(const std::vector<std::function<void()>>& steps) {
    GameState game;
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
    return Snapshot{ScreenText(), ScreenForeground(), ScreenBackground(), console.cursorX,
                    console.cursorY};
}

inline void ExpectScreen(const Snapshot& actual, const Snapshot& expected) {
    EXPECT_EQ(actual.text, expected.text);
    EXPECT_EQ(actual.foreground, expected.foreground);
    EXPECT_EQ(actual.background, expected.background);
    EXPECT_EQ(actual.cursorX, expected.cursorX);
    EXPECT_EQ(actual.cursorY, expected.cursorY);
}

inline std::string JoinRows(const std::vector<std::string>& rows) {
    std::string joined;
    for (const std::string& row : rows) {
        if (!joined.empty()) joined += '\n';
        joined += row;
    }
    return joined;
}

// The main screen with entry 1 highlighted, as tests/game/main_screen.txt
// holds it (the browser tests compare with the same file): the sections
// "text", "foreground" and "background" of 25 rows between bars, then
// "cursor X Y"; lines starting with '#' are comments.
struct MainScreenFile {
    std::vector<std::string> text, foreground, background;
    int cursorX = 0, cursorY = 0;
};

inline MainScreenFile ReadMainScreenFile() {
    MainScreenFile file;
    std::ifstream in(GLOBIKA_SOURCE_DIR "/tests/game/main_screen.txt");
    std::vector<std::string>* section = nullptr;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line == "text") {
            section = &file.text;
        } else if (line == "foreground") {
            section = &file.foreground;
        } else if (line == "background") {
            section = &file.background;
        } else if (line.size() >= 2 && line.front() == '|' && line.back() == '|' && section) {
            section->push_back(line.substr(1, line.size() - 2));
        } else if (std::sscanf(line.c_str(), "cursor %d %d", &file.cursorX, &file.cursorY) != 2) {
            ADD_FAILURE() << "main_screen.txt: a line of no section: " << line;
        }
    }
    const bool whole = file.text.size() == 25 && file.foreground.size() == 25 &&
                       file.background.size() == 25 && file.cursorX > 0;
    EXPECT_TRUE(whole) << "main_screen.txt is missing or incomplete";
    if (!whole)
        file = MainScreenFile{std::vector<std::string>(25), std::vector<std::string>(25),
                              std::vector<std::string>(25), 0, 0};
    return file;
}

inline const MainScreenFile& MainScreenGolden() {
    static const MainScreenFile file = ReadMainScreenFile();
    return file;
}

// The main screen with `entry` highlighted: the bar moves from row 14 to the
// entry's row, and the cursor with it.
inline Snapshot MainScreen(int entry) {
    const MainScreenFile& file = MainScreenGolden();
    std::vector<std::string> background = file.background;
    std::swap(background[13], background[12 + entry]);
    return Snapshot{JoinRows(file.text), JoinRows(file.foreground), JoinRows(background),
                    file.cursorX, file.cursorY - 1 + entry};
}
