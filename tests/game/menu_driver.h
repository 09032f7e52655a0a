// Driving the whole program through the menu in tests, and the main screen as
// the first pass of the menu cycle draws it: 25 rows of characters, then one
// hex digit per cell for the text colour and for the background.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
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

// Runs the program on a fresh console. Each step runs in turn when the program
// waits for a key with the script empty: it looks at the screen and presses
// the next keys. Returns the exit code. A program that ends before its last
// step, or still waits after it, fails the test; in the second case ESC and
// Enter are pressed until it ends, so one fault does not stop the whole run.
inline int RunProgramThrough(const std::vector<std::function<void()>>& steps) {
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
        if (strays > 1) HeadlessPress(13);
        HeadlessPress(27);
    });
    const int exitCode = RunProgram();
    HeadlessWhenKeysRunOut(nullptr);
    EXPECT_EQ(next, steps.size()) << "the program ended before its last step";
    return exitCode;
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

// The main screen with entry 1 highlighted. Column 80 lies outside the frame:
// the blue clear of the whole screen leaves it blank, in the light grey text
// colour that the switch to 80x25 set.
inline const std::vector<std::string> kMainText = {
    "╔═════════════════════════════════════════════════════════════════════════════╗ ",
    "║                *****  *****  *****  *****  *****  *****  *****              ║ ",
    "║                *****  *****  *****  *****  *****  *****  *****              ║ ",
    "║                *****  *****  *****  *****  *****  *****  *****              ║ ",
    "║                *****  *****  *****  *****  *****  *****  *****              ║ ",
    "║                *****  *****  *****  *****  *****  *****  *****              ║ ",
    "║                *****  *****  *****  *****  *****  *****  *****              ║ ",
    "║                *****  *****  *****  *****  *****  *****  *****              ║ ",
    "║─────────────────────────────────────────────────────────────────────────────║ ",
    "║     WYBIERZ KONTYNENT      │                   WYJASNIENIA                  ║ ",
    "║─────────────────────────────────────────────────────────────────────────────║ ",
    "║                            │^  - w ta opcje  wchodza  wszystkie  panstwa    ║ ",
    "║                            │     Ameryki Polnocnej i  Ameryki Srodkowej.    ║ ",
    "║    Europa                  │                                                ║ ",
    "║    Ameryka Polnocna        │                                                ║ ",
    "║    Ameryka Poludniowa^     │────────────────────────────────────────────────║ ",
    "║    Afryka                  │^^ - w  ta  opcje wchodza  panstwa  powstale    ║ ",
    "║    Azja                    │     wyniku rozpadu Zwiazku Socjalistycznych    ║ ",
    "║    Australia               │     Republik Radzieckich.                      ║ ",
    "║    Zwiazek Radziecki^^     │                                                ║ ",
    "║                            │                                                ║ ",
    "║                            │                                                ║ ",
    "║─────────────────────────────────────────────────────────────────────────────║ ",
    "║                  ESC - Wyjdz                   F5  - O...                   ║ ",
    "╚═════════════════════════════════════════════════════════════════════════════╝ ",
};

// The banner's lit cells are yellow (e), its unlit cells blue on blue (1):
// G L O B I K A.
inline const std::vector<std::string> kMainForeground = {
    "fffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7",
    "fffffffffffffffff1eee1ffe1111ff1eee1ffeeee1ff1eee1ffe111eff1eee1fffffffffffffff7",
    "fffffffffffffffffe111effe1111ffe111effe111eff11e11ffe11e1ffe111efffffffffffffff7",
    "fffffffffffffffffe1111ffe1111ffe111effe111eff11e11ffe1e11ffe111efffffffffffffff7",
    "fffffffffffffffffe1eeeffe1111ffe111effeeee1ff11e11ffee111ffeeeeefffffffffffffff7",
    "fffffffffffffffffe111effe1111ffe111effe111eff11e11ffe1e11ffe111efffffffffffffff7",
    "fffffffffffffffffe111effe1111ffe111effe111eff11e11ffe11e1ffe111efffffffffffffff7",
    "fffffffffffffffff1eee1ffeeeeeff1eee1ffeeee1ff1eee1ffe111effe111efffffffffffffff7",
    "fffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7",
    "ffffffaaaaaaaaaaaaaaaaaffffffffffffffffffffffffffaaaaaaaaaaafffffffffffffffffff7",
    "fffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7",
    "fffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7",
    "fffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7",
    "fffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7",
    "fffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7",
    "fffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7",
    "fffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7",
    "fffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7",
    "fffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7",
    "fffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7",
    "fffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7",
    "fffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7",
    "fffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7",
    "fffffffffffffffffffeeeeeeeeeeefffffffffffffffffffeeeeeeeeeeefffffffffffffffffff7",
    "fffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7",
};

inline const std::string kPlainRowBackground =
    "11111111111111111111111111111111111111111111111111111111111111111111111111111111";
inline const std::string kBarRowBackground =
    "11113333333333333333333331111111111111111111111111111111111111111111111111111111";

// The main screen with `entry` highlighted: the bar is the only cyan on the
// screen, and the cursor stands just right of it.
inline Snapshot MainScreen(int entry) {
    std::vector<std::string> background(25, kPlainRowBackground);
    background[12 + entry] = kBarRowBackground;
    return Snapshot{JoinRows(kMainText), JoinRows(kMainForeground), JoinRows(background), 26,
                    13 + entry};
}
