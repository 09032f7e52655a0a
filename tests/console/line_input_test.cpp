// Line input and key codes. A key script is a string of key codes in which an
// extended key is 0 followed by its scan code, as ReadKeyCode gives them.
// Unless a case says otherwise, the line is read in the window (3,2)-(10,4),
// cleared, on a screen of dots, after the line "Warszawa" was entered.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "tests/support/fixture.h"
#include "tests/support/screen.h"

using namespace globika::console;
using namespace globika::headless;
using namespace globika::tests;

namespace {

// These are built from character lists because a string literal would end at the leading 0; as
// std::string objects they keep both bytes when joined into a longer script with +.
const std::string kF5{'\0', static_cast<char>(kScanF5)};
const std::string kUp{'\0', static_cast<char>(kScanUp)};
const std::string kLeft{'\0', static_cast<char>(kScanLeft)};
const std::string kHome{'\0', static_cast<char>(kScanHome)};
const std::string kDelete{'\0', static_cast<char>(kScanDelete)};

// Queues a whole script before anything reads it. One extended key takes two characters of the
// script but becomes a single press.
void PressScript(std::string_view keys) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The index steps past the scan code here, so it is not pressed again as a character of
        // its own. A script must therefore never end in a lone 0.
        if (keys[i] == '\0')
            HeadlessPressExtended(static_cast<uint8_t>(keys[++i]));
        else
            HeadlessPress(static_cast<uint8_t>(keys[i]));
    }
}

// Reads a line from `keys`, taking a copy of the screen region and the
// cursor when the script runs out, and then pressing Enter.
struct Echo {
    // The rows of the region, joined by line feeds, as they stood before Enter.
    std::string text;
    std::pair<int, int> cursor;
};
// The hook does its work inside ReadLineInto: once the queued keys are used up it records the
// screen and presses Enter, which lets the pending read return. It therefore has to be installed
// before the read starts. `n` is passed on unchanged, so it may be smaller than the capacity N.
template <std::size_t N>
Echo ReadLineFromScript(std::string_view keys, BoundedText<N>& s, int n, int x1, int y1, int x2,
                        int y2) {
    Echo echo;
    HeadlessWhenKeysRunOut([&] {
        // The copy must come before the Enter below, which moves the cursor and may scroll the
        // text away.
        echo = Echo{ScreenText(x1, y1, x2, y2), CursorPosition()};
        HeadlessPress(13);
    });
    PressScript(keys);
    ReadLineInto(s, n);
    // The hook holds a reference to the local `echo`, so it must be gone before this function
    // returns.
    HeadlessWhenKeysRunOut(nullptr);
    return echo;
}

// Only the side effect matters: the line just read becomes the one that Ctrl+D and Ctrl+F copy
// from. The text in `s` is thrown away.
void EnterPreviousLine(std::string_view line) {
    BoundedText<255> s;
    HeadlessType(line);
    HeadlessPress(13);
    ReadLineInto(s, 255);
}

// Leaves a blank area of 8 columns by 3 rows with dots all around it, so that an echo straying
// outside the window would overwrite a dot and show up in the comparison. The window has to be set
// before ClearWindow, or the dots would go too.
void OpenInputWindow() {
    FillScreen(".");
    SetWindow(3, 2, 10, 4);
    ClearWindow();
}

struct LineCase {
    const char* name;
    std::string keys;     // before Enter
    int startColumn = 1;  // in the window, on its first row
    // The limit handed to ReadLineInto; it cuts the stored text, not the echo.
    int n = 126;
    std::string stored;
    // One column and one row wider than the window on each side, to take in the border of dots.
    std::vector<std::string_view> echo;  // columns 2-11, rows 1-5, before Enter
    std::pair<int, int> cursor;          // absolute, before Enter
};

using LineInput = HeadlessTest;

// Two cases need following by hand. After "abcdefghi" the i stands alone on the second row; the
// first Backspace removes it, and the second removes h from the text but cannot step back over the
// edge, so h stays visible and the cursor stays at (3,3). In the copying case Ctrl+D twice gives
// "Wa", the typed x takes the place of r, Ctrl+F adds "szawa" from the same position on, and the
// last Ctrl+D finds nothing left to copy.
TEST_F(LineInput, KeysEditTheLineAndItsEcho) {
    const LineCase cases[] = {
        {.name = "characters are added and echoed, wrapping at the window's edge",
         .keys = "Jan Kowalski",
         .stored = "Jan Kowalski",
         .echo =
             {
                 "..........",
                 ".Jan Kowa.",
                 ".lski    .",
                 ".        .",
                 "..........",
             },
         .cursor = {7, 3}},
        {.name = "every character from 32 to 255 is taken",
         .keys = " ~\x7f\x80\x82\xfe",
         .stored = " ~\x7f\x80\x82\xfe",
         .echo =
             {
                 "..........",
                 ". ~⌂Çé■  .",
                 ".        .",
                 ".        .",
                 "..........",
             },
         .cursor = {9, 2}},
        {.name = "other control characters do nothing",
         .keys = "a\x02\x03\x07\x09\x0a\x0b\x0c\x0e\x10\x11\x12\x14\x1a\x1c\x1f"
                 "b",
         .stored = "ab",
         .echo =
             {
                 "..........",
                 ".ab      .",
                 ".        .",
                 ".        .",
                 "..........",
             },
         .cursor = {5, 2}},
        {.name = "extended keys do nothing and their scan codes are not typed",
         .keys = "a" + kF5 + kUp + kLeft + kHome + kDelete + "b",
         .stored = "ab",
         .echo =
             {
                 "..........",
                 ".ab      .",
                 ".        .",
                 ".        .",
                 "..........",
             },
         .cursor = {5, 2}},
        {.name = "Backspace and Ctrl+S take back the last character: back, blank, back",
         .keys = "abcd\b\x13x",
         .stored = "abx",
         .echo =
             {
                 "..........",
                 ".abx     .",
                 ".        .",
                 ".        .",
                 "..........",
             },
         .cursor = {6, 2}},
        {.name = "Backspace and Ctrl+S on an empty line do nothing",
         .keys = "\b\x13\ba",
         .startColumn = 3,
         .stored = "a",
         .echo =
             {
                 "..........",
                 ".  a     .",
                 ".        .",
                 ".        .",
                 "..........",
             },
         .cursor = {6, 2}},
        {.name = "Backspace never steps left of the window",
         .keys = "abcdefghi\b\b",
         .stored = "abcdefg",
         .echo =
             {
                 "..........",
                 ".abcdefgh.",
                 ".        .",
                 ".        .",
                 "..........",
             },
         .cursor = {3, 3}},
        {.name = "ESC and Ctrl+A erase the whole line",
         .keys = "abc\x1b"
                 "de\x01"
                 "f",
         .stored = "f",
         .echo =
             {
                 "..........",
                 ".f       .",
                 ".        .",
                 ".        .",
                 "..........",
             },
         .cursor = {4, 2}},
        {.name = "Ctrl+D copies one further character of the line before, Ctrl+F all of them",
         .keys = "\x04\x04x\x06\x04",
         .stored = "Waxszawa",
         .echo =
             {
                 "..........",
                 ".Waxszawa.",
                 ".        .",
                 ".        .",
                 "..........",
             },
         .cursor = {3, 3}},
        {.name = "the stored text keeps the first n characters; the echo shows them all",
         .keys = "Gdansk",
         .n = 3,
         .stored = "Gda",
         .echo =
             {
                 "..........",
                 ".Gdansk  .",
                 ".        .",
                 ".        .",
                 "..........",
             },
         .cursor = {9, 2}},
        {.name = "n = 0 stores nothing",
         .keys = "Gdansk",
         .n = 0,
         .stored = "",
         .echo =
             {
                 "..........",
                 ".Gdansk  .",
                 ".        .",
                 ".        .",
                 "..........",
             },
         .cursor = {9, 2}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessReset();
        // This comes before the window is opened because its echo lands on the screen too; the
        // dots then cover it.
        EnterPreviousLine("Warszawa");
        OpenInputWindow();
        // Window coordinates: column 3 here is column 5 of the screen.
        MoveCursor(c.startColumn, 1);
        // Old content shows that the read replaces the text, even with n = 0, where the result
        // must be empty.
        BoundedText<255> s = "old";
        const Echo echo = ReadLineFromScript(c.keys, s, c.n, 2, 1, 11, 5);
        EXPECT_EQ(s.view(), c.stored);
        EXPECT_EQ(echo.text, Rows(c.echo));
        EXPECT_EQ(echo.cursor, c.cursor);
        // The Enter pressed by the hook must be the last key taken, with nothing left over for a
        // later read.
        EXPECT_EQ(HeadlessKeysLeft(), 0u);
    }
}

// Enter moves the cursor to the start of the next row, scrolling the window
// when the line ends on its last row.
TEST_F(LineInput, EnterEndsTheLineOnTheNextRow) {
    struct {
        // Counted within the window, so row 3 is screen row 4, the window's last. There Enter
        // scrolls "ab" up to screen row 3 and the cursor stays on row 4.
        int startRow;
        std::vector<std::string_view> screen;
        std::pair<int, int> cursor;
    } const cases[] = {
        {1, {"..........", ".ab      .", ".        .", ".        .", ".........."}, {3, 3}},
        {3, {"..........", ".        .", ".ab      .", ".        .", ".........."}, {3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "starting on row " << c.startRow);
        HeadlessReset();
        OpenInputWindow();
        MoveCursor(1, c.startRow);
        BoundedText<20> s;
        // Enter is part of the typed keys, so no hook is needed and the screen is compared after
        // the line has ended.
        HeadlessType("ab\r");
        ReadLineInto(s, 20);
        EXPECT_EQ(s.view(), "ab");
        EXPECT_EQ(ScreenText(2, 1, 11, 5), Rows(c.screen));
        EXPECT_EQ(CursorPosition(), c.cursor);
    }
}

// The name dialog's one-row window, 23 columns wide: the 23rd character
// scrolls the row away and the echo goes on at its start.
TEST_F(LineInput, EchoScrollsAOneRowWindow) {
    FillScreen(".");
    SetWindow(35, 11, 57, 11);
    ClearWindow();
    BoundedText<20> name;
    // W fills column 57 and scrolls the row away, so X and Y land in columns 35 and 36 and the
    // cursor waits at 37. The name keeps only its first 20 letters, A to T.
    const Echo echo = ReadLineFromScript("ABCDEFGHIJKLMNOPQRSTUVWXY", name, 20, 34, 10, 58, 12);
    EXPECT_EQ(name.view(), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(echo.text, Rows({
                             ".........................",
                             ".XY                     .",
                             ".........................",
                         }));
    EXPECT_EQ(echo.cursor, std::make_pair(37, 11));
    // Read again after Enter, which has scrolled the single row once more and left it blank.
    EXPECT_EQ(ScreenText(34, 10, 58, 12), Rows({
                                              ".........................",
                                              ".                       .",
                                              ".........................",
                                          }));
    EXPECT_EQ(CursorPosition(), std::make_pair(35, 11));
}

// Unlike the limit `n`, the limit of 126 also stops the echo: of 130 keys, 80 fill the first row
// and 46 the second, leaving the cursor in column 47.
TEST_F(LineInput, ALineHoldsAtMost126Characters) {
    BoundedText<255> s;
    const Echo echo = ReadLineFromScript(std::string(130, 'x'), s, 255, 1, 1, 80, 3);
    EXPECT_EQ(s.view(), std::string(126, 'x'));
    EXPECT_EQ(echo.text, std::string(80, 'x') + "\n" + std::string(46, 'x') + std::string(34, ' ') +
                             "\n" + std::string(80, ' '));
    EXPECT_EQ(echo.cursor, std::make_pair(47, 2));
}

// No line is entered beforehand, so both keys have nothing to copy and the cursor does not move.
TEST_F(LineInput, CtrlDAndCtrlFCopyNothingBeforeTheFirstLine) {
    BoundedText<20> s;
    const Echo echo = ReadLineFromScript("\x04\x06", s, 20, 1, 1, 4, 1);
    EXPECT_EQ(s.view(), "");
    EXPECT_EQ(echo.text, "    ");
    EXPECT_EQ(echo.cursor, std::make_pair(1, 1));
}

TEST_F(LineInput, ReadKeyCodeGivesAnExtendedKeyAsZeroAndItsScanCode) {
    PressScript("a" + kF5 + "\x1b" + kUp + "\r\b");
    // Six keys give eight codes, since each of the two extended keys takes two calls of
    // ReadKeyCode: first 0, then the scan code.
    const int expected[] = {'a', 0, kScanF5, 27, 0, kScanUp, 13, 8};
    for (int code : expected)
        EXPECT_EQ(ReadKeyCode(), code);
}

}  // namespace
