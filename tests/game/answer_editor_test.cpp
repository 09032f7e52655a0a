// The answer editor: key scripts against the field on row 12 as the game
// leaves it, the characters it accepts, and the limits it refuses.
#include "game/answer_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/console.h"
#include "headless/headless.h"
#include "tests/support/screen.h"

using namespace globika;
using namespace globika::console;
using namespace globika::game;
using namespace globika::headless;
using namespace globika::tests;

namespace {

// Row 12 with a blank light-grey field from column 40 to 67 between two
// yellow marks ("<<" at 38-39, ">>" at 68-69), so a write outside the field
// shows. The background in force is cyan rather than the field's light grey,
// which shows that the editor writes on the background it is given.
void DrawField() {
    HeadlessReset();
    SetBackground(kLightGrey);
    SetTextColour(kYellow);
    MoveCursor(38, 12);
    PutText("<<");
    SetTextColour(kBlack);
    PutText(std::string(28, ' '));
    SetTextColour(kYellow);
    PutText(">>");
    SetBackground(kCyan);
    SetTextColour(kBlack);
}

constexpr std::string_view kFull = "abcdefghij-KLMNOPQRST 012345";  // 28 allowed characters

void PressRefusedKeys() {
    HeadlessType("?\t.,;:!'\"/*()_=+");
    // Scan codes 64-83 equal the codes of @, A-D and G-S: an editor that took
    // them as characters would echo letters here.
    for (uint8_t scan :
         {kScanF1,   kScanF2,  kScanF4,   kScanF6,   kScanF7,     kScanF8,    kScanF9,
          kScanF10,  kScanF11, kScanF12,  kScanUp,   kScanDown,   kScanLeft,  kScanRight,
          kScanHome, kScanEnd, kScanPgUp, kScanPgDn, kScanInsert, kScanDelete})
        HeadlessPressExtended(scan);
    for (uint8_t code : {1, 4, 6, 7, 19, 127, 128, 0xA4, 0xE9, 0xFF})
        HeadlessPress(code);
}

struct EditCase {
    const char* name;
    void (*press)();
    Flow flow;
    std::string_view text;  // what Enter hands back
    int cursorX;            // on row 12, when the editor returns
    const char* row;        // row 12, columns 38-69
    const char* fg;
    const char* bg;
};

const EditCase kEditCases[] = {
    {"Enter first", [] { HeadlessType("\r"); }, Flow::Go, "", 40,
     "<<                            >>",  //
     "ee0000000000000000000000000000ee",  //
     "77777777777777777777777777777777"},
    {"Backspace on an empty field", [] { HeadlessType("\b\b\r"); }, Flow::Go, "", 40,
     "<<                            >>",  //
     "ee0000000000000000000000000000ee",  //
     "77777777777777777777777777777777"},
    {"a b c Backspace d", [] { HeadlessType("abc\bd\r"); }, Flow::Go, "abd", 43,
     "<<abd                         >>",  //
     "eefff0000000000000000000000000ee",  //
     "77333777777777777777777777777777"},
    {"full field ignores letters, ESC, F5 and ?",
     [] {
         HeadlessType(kFull);
         HeadlessType("x\x1b");
         HeadlessPressExtended(kScanF5);
         HeadlessType("?Z\r");
     },
     Flow::Go, kFull, 68,
     "<<abcdefghij-KLMNOPQRST 012345>>",  //
     "eeffffffffffffffffffffffffffffee",  //
     "77333333333333333333333333333377"},
    {"Backspace frees a full field",
     [] {
         HeadlessType(kFull);
         HeadlessType("x\bZ\r");
     },
     Flow::Go, "abcdefghij-KLMNOPQRST 01234Z", 68,
     "<<abcdefghij-KLMNOPQRST 01234Z>>",  //
     "eeffffffffffffffffffffffffffffee",  //
     "77333333333333333333333333333377"},
    {"ESC acts again once a full field is freed",
     [] {
         HeadlessType(kFull);
         HeadlessType("\b\x1b");
     },
     Flow::Quit, "", 67,
     "<<abcdefghij-KLMNOPQRST 01234 >>",  //
     "eeffffffffffffffffffffffffffffee",  //
     "77333333333333333333333333333377"},
    {"refused keys change nothing",
     [] {
         PressRefusedKeys();
         HeadlessType("o");
         PressRefusedKeys();
         HeadlessType("k");
         PressRefusedKeys();
         HeadlessType("\r");
     },
     Flow::Go, "ok", 42,
     "<<ok                          >>",  //
     "eeff00000000000000000000000000ee",  //
     "77337777777777777777777777777777"},
    {"ESC while not full", [] { HeadlessType("ab\x1b"); }, Flow::Quit, "", 42,
     "<<ab                          >>",  //
     "eeff00000000000000000000000000ee",  //
     "77337777777777777777777777777777"},
    {"F5 while not full",
     [] {
         HeadlessType("ab");
         HeadlessPressExtended(kScanF5);
     },
     Flow::Restart, "", 42,
     "<<ab                          >>",  //
     "eeff00000000000000000000000000ee",  //
     "77337777777777777777777777777777"},
};

TEST(AnswerEditor, KeyScripts) {
    for (const EditCase& c : kEditCases) {
        SCOPED_TRACE(c.name);
        DrawField();
        c.press();
        const Answer answer = EditAnswer(40, 12, 28, kWhite);
        EXPECT_EQ(answer.flow, c.flow);
        if (c.flow == Flow::Go) {
            EXPECT_EQ(answer.text.view(), c.text);
        }
        EXPECT_EQ(HeadlessKeysLeft(), 0u);
        EXPECT_EQ(RowText(12, 38, 69), c.row);
        EXPECT_EQ(ScreenForeground(38, 12, 69, 12), c.fg);
        EXPECT_EQ(ScreenBackground(38, 12, 69, 12), c.bg);
        EXPECT_EQ(console::state.cursorX, c.cursorX);
        EXPECT_EQ(console::state.cursorY, 12);
    }
}

TEST(AnswerEditor, AllowsLettersDigitsBlankAndHyphenOnly) {
    constexpr std::string_view allowed =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -";
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        const bool expected =
            code < 128 && allowed.find(static_cast<char>(code)) != std::string_view::npos;
        EXPECT_EQ(IsAnswerChar(static_cast<uint8_t>(code)), expected);
    }
}

TEST(AnswerEditor, RefusesAMaximumAbove80WithoutReadingAKey) {
    for (int16_t maxLength : {81, 255, 32767}) {
        SCOPED_TRACE(maxLength);
        DrawField();
        const std::string screen = ScreenText();
        int keysAsked = 0;
        HeadlessWhenKeysRunOut([&] {
            ++keysAsked;
            HeadlessType("\r");
        });
        const Answer answer = EditAnswer(40, 12, maxLength, kWhite);
        EXPECT_EQ(keysAsked, 0);
        EXPECT_EQ(HeadlessWaits(), 0u);
        EXPECT_EQ(answer.flow, Flow::Go);
        EXPECT_EQ(answer.text.view(), "");
        EXPECT_EQ(ScreenText(), screen);
        EXPECT_EQ(console::state.textColour, kBlack);
    }
}

TEST(AnswerEditor, TakesAFieldOfExactly80) {
    HeadlessReset();
    HeadlessType(std::string(80, 'x') + "y\r");
    const Answer answer = EditAnswer(1, 5, 80, kWhite);
    EXPECT_EQ(answer.text.view(), std::string(80, 'x'));
    EXPECT_EQ(RowText(5), std::string(80, 'x'));
    EXPECT_EQ(RowText(6), std::string(80, ' '));
}

// A field that would run past the window's last column keeps to its row: it
// has only the cells up to that column, and on the window's last row not its
// bottom-right cell, whose writing would scroll the window. A place outside
// the window has no cells. Each case types "abcdefgh" and Enter on a screen
// of dots; only `row` may change.
TEST(AnswerEditor, KeepsAFieldThatRunsOutOfRoomToItsRow) {
    const struct {
        const char* name;
        int x1, y1, x2, y2;  // the window
        uint8_t x, y;
        std::string_view text;
        int row;  // absolute
        std::string_view rowText;
    } cases[] = {
        {"past the screen's last column", 1, 1, 80, 25, 75, 5, "abcdef", 5,
         "..........................................................................abcdef"},
        {"on the screen's last row", 1, 1, 80, 25, 75, 25, "abcde", 25,
         "..........................................................................abcde."},
        {"past a window's last column", 10, 3, 30, 8, 15, 2, "abcdefg", 4,
         ".......................abcdefg.................................................."},
        {"below the window", 10, 3, 30, 8, 1, 7, "", 9,
         "................................................................................"},
        {"right of the window", 10, 3, 30, 8, 22, 1, "", 3,
         "................................................................................"},
        {"at column 0", 1, 1, 80, 25, 0, 5, "", 5,
         "................................................................................"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessReset();
        FillScreen(".");
        SetWindow(c.x1, c.y1, c.x2, c.y2);
        HeadlessType("abcdefgh\r");
        const Answer answer = EditAnswer(c.x, c.y, 28, kWhite);
        EXPECT_EQ(answer.flow, Flow::Go);
        EXPECT_EQ(answer.text.view(), c.text);
        EXPECT_EQ(HeadlessKeysLeft(), 0u);
        for (int y = 1; y <= kScreenHeight; ++y) {
            SCOPED_TRACE(y);
            EXPECT_EQ(RowText(y), y == c.row ? c.rowText : std::string(80, '.'));
        }
    }
}

}  // namespace
