// Frames, rules, dotted columns and positioned text. Each case starts on a
// screen of dots in light grey on black, so that what a drawing leaves alone
// shows in its golden region, written as rows of text with the foreground
// and background maps beside them.
#include <gtest/gtest.h>

#include <array>

#include "console/console.h"
#include "game/text_out.h"
#include "screenkit/frames.h"
#include "tests/support/fixture.h"
#include "tests/support/golden.h"
#include "tests/support/screen.h"

using namespace globika::console;
using namespace globika::game;
using namespace globika::headless;
using namespace globika::screenkit;
using namespace globika::tests;

namespace {

// One table entry: how to draw, which part of the screen to look at, and what must be there
// afterwards. Golden text and both colour maps cover the cells around the drawing too, so a stray
// write next to it fails the case just as a missing character does.
struct DrawCase {
    const char* name;
    // A plain function pointer, so each lambda in the tables must stay without captures and spell
    // out its own coordinates.
    bool (*draw)();  // gives what DrawFrame returned (rules give true)
    // Absolute, 1-based, with both ends included: {1, 1, 8, 6} is 8 columns by 6 rows and needs
    // six golden rows of eight characters.
    Region region;
    std::vector<GoldenRow> golden;
    std::pair<int, int> colours;  // text colour and background left in force
    // It stands one column right of the character drawn last, so it also pins the order of
    // drawing, which the finished picture cannot show.
    std::pair<int, int> cursor;   // absolute
};

// Compares the screen and the state left behind with the case. These are EXPECT checks, so one run
// reports text, colours and cursor together, and the cases after a failing one still run.
void ExpectCase(const DrawCase& c) {
    const Region& r = c.region;
    EXPECT_EQ(ScreenText(r.x1, r.y1, r.x2, r.y2), GoldenText(c.golden));
    EXPECT_EQ(ScreenForeground(r.x1, r.y1, r.x2, r.y2), GoldenForeground(c.golden));
    EXPECT_EQ(ScreenBackground(r.x1, r.y1, r.x2, r.y2), GoldenBackground(c.golden));
    EXPECT_EQ(ColoursInForce(), c.colours);
    EXPECT_EQ(CursorPosition(), c.cursor);
}

using Frames = HeadlessTest;

// The cursors expected here fix the order inside DrawFrame: the horizontal edges come after the
// vertical ones, and the top edge comes last. A frame from column 2 to 7 with its top on row 2
// ends with column 6 of that row, hence cursor {7, 2}.
TEST_F(Frames, FramesClearTheirRectangleAndEdgeIt) {
    const DrawCase cases[] = {
        {"two columns wide: corners and both vertical edges, no horizontal",
         [] {
             // Between columns 3 and 4 the horizontal run would go from 4 to 3, which is empty.
             // The last character drawn is therefore the right edge at column 4, row 4, and the
             // cursor ends at {5, 4}.
             return DrawFrame({3, 2, 4, 5}, FrameStyle::Single, kWhite, kBlue, ScreenType::Rows25);
         },
         {1, 1, 8, 6},
         {
             {"........", "77777777", "00000000"},
             {"..┌┐....", "77ff7777", "00110000"},
             {"..││....", "77ff7777", "00110000"},
             {"..││....", "77ff7777", "00110000"},
             {"..└┘....", "77ff7777", "00110000"},
             {"........", "77777777", "00000000"},
         },
         {kWhite, kBlue},
         {5, 4}},
        {"one row high: the bottom corners over the top ones, horizontal between",
         [] {
             // Top and bottom share row 3, so the corners written second win. The vertical run
             // from row 4 to row 2 is empty, and the horizontal one fills columns 3 to 6, which
             // leaves the cursor on the right corner at {7, 3}.
             return DrawFrame({2, 3, 7, 3}, FrameStyle::Double, kYellow, kRed, ScreenType::Rows25);
         },
         {1, 1, 8, 6},
         {
             {"........", "77777777", "00000000"},
             {"........", "77777777", "00000000"},
             {".╚════╝.", "7eeeeee7", "04444440"},
             {"........", "77777777", "00000000"},
             {"........", "77777777", "00000000"},
             {"........", "77777777", "00000000"},
         },
         {kYellow, kRed},
         {7, 3}},
        {"one column wide: topRight on top, bottomRight at the bottom, vertical between",
         [] {
             // Left and right share column 4, and the right-hand corners are written over the
             // left-hand ones. With no room for a horizontal run, the cursor stays after the
             // vertical cell on row 4.
             return DrawFrame({4, 2, 4, 5}, FrameStyle::Single, kWhite, kBlue, ScreenType::Rows25);
         },
         {1, 1, 8, 6},
         {
             {"........", "77777777", "00000000"},
             {"...┐....", "777f7777", "00010000"},
             {"...│....", "777f7777", "00010000"},
             {"...│....", "777f7777", "00010000"},
             {"...┘....", "777f7777", "00010000"},
             {"........", "77777777", "00000000"},
         },
         {kWhite, kBlue},
         {5, 4}},
        {"style 2 is double; background 9 clears to blue",
         [] {
             // Background 9 comes out as 1, its low three bits, both in the cells and in the
             // colour left in force. The case therefore expects kBlue and not the number passed
             // in.
             return DrawFrame({2, 2, 7, 5}, FrameStyle::Double, kWhite, 9, ScreenType::Rows25);
         },
         {1, 1, 8, 6},
         {
             {"........", "77777777", "00000000"},
             {".╔════╗.", "7ffffff7", "01111110"},
             {".║    ║.", "7ffffff7", "01111110"},
             {".║    ║.", "7ffffff7", "01111110"},
             {".╚════╝.", "7ffffff7", "01111110"},
             {"........", "77777777", "00000000"},
         },
         {kWhite, kBlue},
         {7, 2}},
        {"style 0 is double",
         [] {
             // A style of 0 must still give a complete border, unlike line style 0 in the rules
             // below, which draws nothing.
             return DrawFrame({2, 2, 5, 4}, FrameStyle{0}, kLightCyan, kCyan, ScreenType::Rows25);
         },
         {1, 1, 8, 5},
         {
             {"........", "77777777", "00000000"},
             {".╔══╗...", "7bbbb777", "03333000"},
             {".║  ║...", "7bbbb777", "03333000"},
             {".╚══╝...", "7bbbb777", "03333000"},
             {"........", "77777777", "00000000"},
         },
         {kLightCyan, kCyan},
         {5, 2}},
        {"style 1 is single",
         [] {
             // Black on light grey is the reverse of the dots' colours, so a cell the frame missed
             // differs in both maps.
             return DrawFrame({2, 2, 5, 4}, FrameStyle::Single, kBlack, kLightGrey,
                              ScreenType::Rows25);
         },
         {1, 1, 8, 5},
         {
             {"........", "77777777", "00000000"},
             {".┌──┐...", "70000777", "07777000"},
             {".│  │...", "70000777", "07777000"},
             {".└──┘...", "70000777", "07777000"},
             {"........", "77777777", "00000000"},
         },
         {kBlack, kLightGrey},
         {5, 2}},
        {"screen type 2 draws the frame on the rows this console has",
         [] {
             return DrawFrame({2, 2, 5, 4}, FrameStyle::Single, kWhite, kBlue, ScreenType::Rows50);
         },
         {1, 1, 8, 5},
         {
             {"........", "77777777", "00000000"},
             {".┌──┐...", "7ffff777", "01111000"},
             {".│  │...", "7ffff777", "01111000"},
             {".└──┘...", "7ffff777", "01111000"},
             {"........", "77777777", "00000000"},
         },
         {kWhite, kBlue},
         {5, 2}},
    };
    // The cases share one test, so each starts from a reset and a fresh screen of dots; otherwise
    // the drawing and colours of the case before would show in its golden region.
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessReset();
        FillScreen(".");
        EXPECT_TRUE(c.draw());
        ExpectCase(c);
        // The frame is drawn and the window then goes back to the full 80 by 25, even for screen
        // type 2. Callers can go on with absolute coordinates.
        EXPECT_EQ(WindowInForce(), (std::array<int, 4>{1, 1, 80, 25}));
    }
}

// Screen type 3 or more only clears the rectangle: no border, the result is
// no, and the window stays on the rectangle, so later output lands inside it.
TEST_F(Frames, ScreenType3OnlyClearsAndKeepsTheWindow) {
    // 4 and 255 show that the borderless behaviour is a range from 3 upwards, not a match on one
    // value.
    const ScreenType types[] = {ScreenType::NoBorder, ScreenType{4}, ScreenType{255}};
    for (ScreenType type : types) {
        SCOPED_TRACE(testing::Message() << "screen type " << int(type));
        HeadlessReset();
        FillScreen(".");
        EXPECT_FALSE(DrawFrame({3, 2, 6, 4}, FrameStyle::Double, kYellow, kGreen, type));
        // Clearing leaves the cursor at the window's top left corner, which is {3, 2} on the
        // screen.
        EXPECT_EQ(CursorPosition(), std::make_pair(3, 2));
        EXPECT_EQ(WindowInForce(), (std::array<int, 4>{3, 2, 6, 4}));
        // Five characters in a window four columns wide: ABCD fills columns 3 to 6 of row 2, and E
        // wraps to column 3 of row 3. Were the window full-screen again, E would land at column 7
        // of row 2.
        PutText("ABCDE");
        // The blanks left by clearing carry the yellow foreground as well as the green background,
        // though no character was written there.
        const std::vector<GoldenRow> golden = {
            {"........", "77777777", "00000000"}, {"..ABCD..", "77eeee77", "00222200"},
            {"..E   ..", "77eeee77", "00222200"}, {"..    ..", "77eeee77", "00222200"},
            {"........", "77777777", "00000000"},
        };
        EXPECT_EQ(ScreenText(1, 1, 8, 5), GoldenText(golden));
        EXPECT_EQ(ScreenForeground(1, 1, 8, 5), GoldenForeground(golden));
        EXPECT_EQ(ScreenBackground(1, 1, 8, 5), GoldenBackground(golden));
    }
}

// The full-screen frame of the game screens ends at column 79: column 80
// stays as it was, and text written next stands on the frame's background.
TEST_F(Frames, FullScreenFrameWithText) {
    FillScreen(".");
    EXPECT_TRUE(DrawFrame({1, 1, 79, 25}, FrameStyle::Double, kWhite, kBlue, ScreenType::Rows25));
    // Row 24 is the last row inside the frame, and the 24 characters cover columns 20 to 43. No
    // background is passed, so the blue must still be in force from DrawFrame.
    WriteAt(20, 24, "Stolica Polski: Warszawa", kYellow);
    ExpectScreenRegion({1, 1, 80, 25}, ReadGoldenScreen("tests/screenkit/full_screen_frame.txt"));
    EXPECT_EQ(ColoursInForce(), std::make_pair(int{kYellow}, int{kBlue}));
}

// Rules, dotted columns and positioned text count from the window in force
// and stand on the background in force, here blue.
TEST_F(Frames, RulesDotsAndTextStandOnTheBackgroundInForce) {
    const DrawCase cases[] = {
        {"DrawHLine single and double",
         [] {
             // The arguments are first column, row and last column, both ends included: 2 to 5
             // gives four characters. The second rule ends at column 11, hence cursor {12, 3}.
             DrawHLine(2, 1, 5, LineStyle::Single, kYellow);
             DrawHLine(2, 3, 11, LineStyle::Double, kWhite);
             return true;
         },
         {1, 1, 12, 3},
         {
             {".────.......", "7eeee7777777", "011110000000"},
             {"............", "777777777777", "000000000000"},
             {".══════════.", "7ffffffffff7", "011111111110"},
         },
         {kWhite, kBlue},
         {12, 3}},
        {"DrawHLine from 10 to 9 draws nothing, from 10 to 10 one character",
         [] {
             // A reversed range is empty, not swapped. The cursor {11, 2} comes from the second
             // call alone.
             DrawHLine(10, 1, 9, LineStyle::Single, kYellow);
             DrawHLine(10, 2, 10, LineStyle::Double, kWhite);
             return true;
         },
         {1, 1, 12, 3},
         {
             {"............", "777777777777", "000000000000"},
             {".........═..", "777777777f77", "000000000100"},
             {"............", "777777777777", "000000000000"},
         },
         {kWhite, kBlue},
         {11, 2}},
        {"line styles 0 and 3 draw nothing but set the text colour",
         [] {
             // The light red left in force is from the second call, and the cursor at {1, 1} shows
             // that neither call moved it.
             DrawHLine(2, 1, 6, LineStyle{0}, kYellow);
             DrawVLine(2, 1, 3, LineStyle{3}, kLightRed);
             return true;
         },
         {1, 1, 12, 3},
         {
             {"............", "777777777777", "000000000000"},
             {"............", "777777777777", "000000000000"},
             {"............", "777777777777", "000000000000"},
         },
         {kLightRed, kBlue},
         {1, 1}},
        {"DrawVLine single and double; from row 3 to row 2 nothing",
         [] {
             // The third call has an empty range and still sets its colour, so light red is in
             // force while the cursor stays after the double rule's last cell at column 4, row 2.
             DrawVLine(2, 1, 3, LineStyle::Single, kYellow);
             DrawVLine(4, 1, 2, LineStyle::Double, kWhite);
             DrawVLine(6, 3, 2, LineStyle::Single, kLightRed);
             return true;
         },
         {1, 1, 12, 3},
         {
             {".│.║........", "7e7f77777777", "010100000000"},
             {".│.║........", "7e7f77777777", "010100000000"},
             {".│..........", "7e7777777777", "010000000000"},
         },
         {kLightRed, kBlue},
         {5, 2}},
        {"rules count from the window in force",
         [] {
             // Window column c is screen column c + 2 and window row r is screen row r + 1, so the
             // rule from 2 to 4 on row 1 lands on columns 4 to 6 of row 2. The golden region and
             // the cursor stay absolute.
             SetWindow(3, 2, 10, 3);
             DrawHLine(2, 1, 4, LineStyle::Single, kYellow);
             DrawVLine(1, 1, 2, LineStyle::Double, kWhite);
             return true;
         },
         {1, 1, 12, 3},
         {
             {"............", "777777777777", "000000000000"},
             {"..║───......", "77feee777777", "001111000000"},
             {"..║.........", "77f777777777", "001000000000"},
         },
         {kWhite, kBlue},
         {4, 3}},
        {"DrawDotColumn with first row = last row draws one dot",
         [] {
             // Unlike the rules, the dots bring their own background, passed before the text
             // colour. Green replaces the blue set by the loop and remains in force.
             DrawDotColumn(4, 2, 2, kGreen, kYellow);
             return true;
         },
         {1, 1, 12, 3},
         {
             {"............", "777777777777", "000000000000"},
             {"...°........", "777e77777777", "000200000000"},
             {"............", "777777777777", "000000000000"},
         },
         {kYellow, kGreen},
         {5, 2}},
        {"DrawDotColumn down a column",
         [] {
             DrawDotColumn(11, 1, 3, kRed, kWhite);
             return true;
         },
         {1, 1, 12, 3},
         {
             {"..........°.", "7777777777f7", "000000000040"},
             {"..........°.", "7777777777f7", "000000000040"},
             {"..........°.", "7777777777f7", "000000000040"},
         },
         {kWhite, kRed},
         {12, 3}},
        {"WriteAt counts from the window and sets only the text colour",
         [] {
             // Position {2, 2} in this window is {4, 3} on the screen; four letters later the
             // cursor is at {8, 3}.
             SetWindow(3, 2, 10, 3);
             WriteAt(2, 2, "Rzym", kYellow);
             return true;
         },
         {1, 1, 12, 3},
         {
             {"............", "777777777777", "000000000000"},
             {"............", "777777777777", "000000000000"},
             {"...Rzym.....", "777eeee77777", "000111100000"},
         },
         {kYellow, kBlue},
         {8, 3}},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessReset();
        FillScreen(".");
        // Set after the dots are drawn, so they stay on black and a 1 in the background map marks
        // a cell drawn on the blue in force.
        SetBackground(kBlue);
        c.draw();
        ExpectCase(c);
    }
}

}  // namespace
