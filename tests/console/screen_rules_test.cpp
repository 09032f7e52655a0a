// The console's output rules: the window, the cursor, wrap and scroll, the
// colours in force, clearing and the text mode. Each case starts on a screen
// whose row y is filled with the letter 'a' + y - 1, so that scrolled rows
// and untouched cells show in the golden regions.
#include <gtest/gtest.h>

#include <array>
#include <climits>

#include "console/console.h"
#include "tests/support/fixture.h"
#include "tests/support/screen.h"

using namespace globika::console;
using namespace globika::headless;
using namespace globika::tests;

namespace {

// One letter for each of the screen's 25 rows, 'a' for row 1 to 'y' for row 25. Neighbouring rows
// differ, so a row that moved can be told from one that stayed.
constexpr std::string_view kLetterRows = "abcdefghijklmnopqrstuvwxy";

// Most cases work in the window (3,2)-(6,4) and read the region around it.
constexpr Region kAroundWindow{1, 1, 8, 5};

// One run of the output rules. `act` is a plain function pointer, so its lambda can capture
// nothing and must set up its own window and colours. `golden` needs one entry per row of
// `region`, each as wide as the region: the text, then a hex digit per cell for the foreground and
// another for the background.
struct ScreenCase {
    const char* name;
    void (*act)();
    Region region;
    std::vector<GoldenRow> golden;
    std::pair<int, int> cursor;  // absolute
};

using ScreenRules = HeadlessTest;

TEST_F(ScreenRules, OutputFollowsTheWindowCursorAndColours) {
    const ScreenCase cases[] = {
        {"a character in the window's last column moves the cursor to the next row",
         [] {
             // The window is four columns wide, so ABCD fills row 2 and EF goes on in row 3, which
             // leaves the cursor at column 5.
             SetWindow(3, 2, 6, 4);
             SetTextColour(kYellow);
             SetBackground(kBlue);
             PutText("ABCDEF");
         },
         kAroundWindow,
         {
             {"aaaaaaaa", "77777777", "00000000"},
             {"bbABCDbb", "77eeee77", "00111100"},
             {"ccEFcccc", "77ee7777", "00110000"},
             {"dddddddd", "77777777", "00000000"},
             {"eeeeeeee", "77777777", "00000000"},
         },
         {5, 3}},
        {"the same in a narrow window in the middle of the screen",
         [] {
             // Five columns, 10 to 14: "abcde" fills row 5 and "fg" takes columns 10 and 11 of row
             // 6.
             SetWindow(10, 5, 14, 7);
             PutText("abcdefg");
         },
         {9, 4, 15, 8},
         {
             {"ddddddd", "7777777", "0000000"},
             {"eabcdee", "7777777", "0000000"},
             {"ffgffff", "7777777", "0000000"},
             {"ggggggg", "7777777", "0000000"},
             {"hhhhhhh", "7777777", "0000000"},
         },
         {12, 6}},
        {"the window's bottom-right cell scrolls the window; the new row is blank in the colours "
         "then in force",
         [] {
             SetWindow(3, 2, 6, 4);
             SetTextColour(kYellow);
             SetBackground(kBlue);
             // Eleven characters for a window of 4 x 3 = 12 cells: the cursor stops on the last
             // free cell and nothing has scrolled yet. The colours can then change before the one
             // character that causes the scroll.
             PutText("ABCDEFGHIJK");
             SetTextColour(kLightRed);
             SetBackground(kRed);
             // L is written in light red on red and moves up to row 3 with the scroll, while EFGH
             // and IJK keep yellow on blue. The row that opens below takes the new colours, c on
             // 4.
             PutChar('L');
         },
         kAroundWindow,
         {
             {"aaaaaaaa", "77777777", "00000000"},
             {"bbEFGHbb", "77eeee77", "00111100"},
             {"ccIJKLcc", "77eeec77", "00111400"},
             {"dd    dd", "77cccc77", "00444400"},
             {"eeeeeeee", "77777777", "00000000"},
         },
         {3, 4}},
        {"a scroll moves only the window's cells",
         [] {
             SetWindow(3, 2, 6, 4);
             // Cursor moves count from the window's corner: (4,3) is column 3 + 4 - 1 = 6, row 2 +
             // 3 - 1 = 4 on the screen, the window's last cell.
             MoveCursor(4, 3);
             PutChar('X');
         },
         kAroundWindow,
         {
             {"aaaaaaaa", "77777777", "00000000"},
             {"bbccccbb", "77777777", "00000000"},
             {"ccdddXcc", "77777777", "00000000"},
             {"dd    dd", "77777777", "00000000"},
             {"eeeeeeee", "77777777", "00000000"},
         },
         {3, 4}},
        {"the screen's bottom-right cell scrolls the whole screen",
         [] {
             SetTextColour(kWhite);
             SetBackground(kGreen);
             // No window is set here, so window and screen coordinates agree. Z is written on row
             // 25 and ends on row 24 after the scroll.
             MoveCursor(80, 25);
             PutChar('Z');
         },
         {77, 22, 80, 25},
         {
             {"wwww", "7777", "0000"},
             {"xxxx", "7777", "0000"},
             {"yyyZ", "777f", "0002"},
             {"    ", "ffff", "2222"},
         },
         {1, 25}},
        {"colours stay in force; the background is taken mod 8",
         [] {
             SetTextColour(kLightMagenta);
             // 9 mod 8 is 1, and the 15 below gives 7, so the golden backgrounds read 1, 7, 7 and
             // then 7 again for D.
             SetBackground(9);
             PutChar('A');
             SetBackground(15);
             PutText("BC");
             SetTextColour(kBlack);
             PutChar('D');
         },
         {1, 1, 6, 2},
         {
             {"ABCDaa", "ddd077", "177700"},
             {"bbbbbb", "777777", "000000"},
         },
         {5, 1}},
        {"ClearWindow blanks the window in the current colours and homes the cursor",
         [] {
             SetWindow(3, 2, 6, 4);
             // Moves the cursor off the window's corner first, so that homing it to (3,2) shows.
             MoveCursor(2, 2);
             SetTextColour(kYellow);
             SetBackground(kGreen);
             ClearWindow();
         },
         kAroundWindow,
         {
             {"aaaaaaaa", "77777777", "00000000"},
             {"bb    bb", "77eeee77", "00222200"},
             {"cc    cc", "77eeee77", "00222200"},
             {"dd    dd", "77eeee77", "00222200"},
             {"eeeeeeee", "77777777", "00000000"},
         },
         {3, 2}},
        {"SetTextMode clears the screen to light grey on black with the whole screen as window",
         [] {
             SetWindow(3, 2, 6, 4);
             SetTextColour(kYellow);
             SetBackground(kBlue);
             SetTextMode(kColour80);
             // (7,5) lies outside the 4 x 3 window set above, so this move takes effect only if
             // the text mode has made the whole screen the window.
             MoveCursor(7, 5);
             PutText("AB");
         },
         kAroundWindow,
         {
             {"        ", "77777777", "00000000"},
             {"        ", "77777777", "00000000"},
             {"        ", "77777777", "00000000"},
             {"        ", "77777777", "00000000"},
             {"      AB", "77777777", "00000000"},
         },
         {9, 5}},
        {"numbers are written in decimal without blanks and wrap like text",
         [] {
             SetWindow(3, 2, 6, 4);
             // "-42" and "0" together fill the four columns of row 2, so 12345 starts on row 3 and
             // its last digit wraps to row 4.
             PutNumber(-42);
             PutNumber(0);
             PutNumber(12345);
         },
         kAroundWindow,
         {
             {"aaaaaaaa", "77777777", "00000000"},
             {"bb-420bb", "77777777", "00000000"},
             {"cc1234cc", "77777777", "00000000"},
             {"dd5ddddd", "77777777", "00000000"},
             {"eeeeeeee", "77777777", "00000000"},
         },
         {4, 4}},
        {"the widest number",
         [] { PutNumber(LONG_MIN); },
         {1, 1, 21, 1},
         {
             {"-9223372036854775808a", "777777777777777777777", "000000000000000000000"},
         },
         {21, 1}},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases leave windows and colours behind. Each one counts on starting with the whole
        // screen as window, light grey on black and the cursor at (1,1).
        HeadlessReset();
        FillScreen(kLetterRows);
        c.act();
        const Region& r = c.region;
        EXPECT_EQ(ScreenText(r.x1, r.y1, r.x2, r.y2), GoldenText(c.golden));
        EXPECT_EQ(ScreenForeground(r.x1, r.y1, r.x2, r.y2), GoldenForeground(c.golden));
        EXPECT_EQ(ScreenBackground(r.x1, r.y1, r.x2, r.y2), GoldenBackground(c.golden));
        EXPECT_EQ(CursorPosition(), c.cursor);
    }
}

// A refused window leaves the window in force and the cursor where they were:
// the text lands at the old cursor and wraps at the old window's edge.
TEST_F(ScreenRules, RefusedWindowsChangeNothing) {
    // Reversed corners, edges just off the screen, and values beyond a byte. Cut to eight bits,
    // 257 and 258 would become 1 and 2, and the last entry would pass as the valid window
    // (1,2)-(2,4).
    const Region refused[] = {
        {6, 2, 3, 4},   {3, 4, 6, 2},   {0, 2, 6, 4},   {3, 0, 6, 4},     {3, 2, 81, 4},
        {3, 2, 6, 26},  {0, 0, 0, 0},   {81, 1, 81, 1}, {1, 26, 80, 26},  {-1, 2, 6, 4},
        {1, 1, 80, 50}, {3, 2, 6, 255}, {3, 2, 6, 257}, {257, 2, 258, 4},
    };
    for (const Region& r : refused) {
        SCOPED_TRACE(testing::Message() << r.x1 << "," << r.y1 << " - " << r.x2 << "," << r.y2);
        HeadlessReset();
        FillScreen(kLetterRows);
        SetWindow(3, 2, 6, 4);
        // Puts the cursor at (4,3) on the screen, away from the corner, so that a refused call
        // that homed it would shift the text.
        MoveCursor(2, 2);
        SetWindow(r.x1, r.y1, r.x2, r.y2);
        PutText("XYZ");
        EXPECT_EQ(ScreenText(1, 1, 8, 5),
                  Rows({"aaaaaaaa", "bbbbbbbb", "cccXYZcc", "dddddddd", "eeeeeeee"}));
        // Z fills column 6, the old window's right edge, so the cursor wraps to column 3 of row 4.
        // In a wider window it would stand at (7,3).
        EXPECT_EQ(CursorPosition(), std::make_pair(3, 4));
    }
}

// The largest window, single cells and a single row are valid, as both corners belong to the
// window. Taking a window also moves the cursor to its top-left cell.
TEST_F(ScreenRules, WindowsAtTheLimitsAreTaken) {
    const Region taken[] = {{1, 1, 80, 25}, {80, 25, 80, 25}, {1, 25, 80, 25}, {5, 7, 5, 7}};
    for (const Region& r : taken) {
        SCOPED_TRACE(testing::Message() << r.x1 << "," << r.y1 << " - " << r.x2 << "," << r.y2);
        HeadlessReset();
        SetWindow(3, 2, 6, 4);
        MoveCursor(2, 2);
        SetWindow(r.x1, r.y1, r.x2, r.y2);
        EXPECT_EQ(CursorPosition(), std::make_pair(r.x1, r.y1));
        EXPECT_EQ(WindowInForce(), (std::array<int, 4>{r.x1, r.y1, r.x2, r.y2}));
    }
}

// A move outside the window is ignored: the next character lands where the
// cursor stood.
TEST_F(ScreenRules, CursorMovesOutsideTheWindowAreIgnored) {
    // Inside the window x runs from 1 to 4 and y from 1 to 3. In eight bits 258 would be 2,
    // turning (1,258) into a valid move.
    const std::pair<int, int> outside[] = {{0, 1}, {1, 0},  {5, 1},   {1, 4},  {5, 4},
                                           {0, 0}, {-1, 2}, {256, 1}, {1, 258}};
    for (auto [x, y] : outside) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        HeadlessReset();
        FillScreen(kLetterRows);
        SetWindow(3, 2, 6, 4);
        // Column 4, row 2 on the screen, where X must appear if the second move is ignored.
        MoveCursor(2, 1);
        MoveCursor(x, y);
        PutChar('X');
        EXPECT_EQ(ScreenText(1, 1, 8, 3), Rows({"aaaaaaaa", "bbbXbbbb", "cccccccc"}));
    }
}

}  // namespace
