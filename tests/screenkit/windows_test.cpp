// Titled windows: the box, its title, its shadow, and the window, colours
// and cursor it leaves for the text written next. Each case starts on a
// screen of dots in light grey on black.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "console/console.h"
#include "screenkit/windows.h"
#include "tests/support/fixture.h"
#include "tests/support/screen.h"

using namespace globika::console;
using namespace globika::headless;
using namespace globika::screenkit;
using namespace globika::tests;

namespace {

std::string Repeat(std::string_view s, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += s;
    return out;
}

// The name dialog's look.
WindowSpec DialogSpec() {
    WindowSpec spec;
    spec.title = " Imie ";
    spec.frameColour = kWhite;
    spec.shadowColour = kBlack;
    spec.background = kLightGrey;
    spec.titleColour = kWhite;
    spec.frameStyle = FrameStyle::Double;
    spec.screenType = ScreenType::Rows25;
    spec.titleAlign = TitleAlign::Middle;
    return spec;
}

using TitledWindows = HeadlessTest;

TEST_F(TitledWindows, TheNameDialog) {
    FillScreen(".");
    OpenTitledWindow({15, 10, 60, 12}, DialogSpec());
    EXPECT_EQ(ScreenText(14, 9, 63, 14), Rows({
                                             "..................................................",
                                             ".╔════════════════════ Imie ══════════════════╗...",
                                             ".║                                            ║██.",
                                             ".╚════════════════════════════════════════════╝██.",
                                             "...██████████████████████████████████████████████.",
                                             "..................................................",
                                         }));
    EXPECT_EQ(ScreenForeground(14, 9, 63, 14),
              Rows({
                  "77777777777777777777777777777777777777777777777777",
                  "7ffffffffffffffffffffffffffffffffffffffffffffff777",
                  "7ffffffffffffffffffffffffffffffffffffffffffffff007",
                  "7ffffffffffffffffffffffffffffffffffffffffffffff007",
                  "77700000000000000000000000000000000000000000000007",
                  "77777777777777777777777777777777777777777777777777",
              }));
    EXPECT_EQ(ScreenBackground(14, 9, 63, 14),
              Rows({
                  "00000000000000000000000000000000000000000000000000",
                  "07777777777777777777777777777777777777777777777000",
                  "07777777777777777777777777777777777777777777777770",
                  "07777777777777777777777777777777777777777777777770",
                  "00077777777777777777777777777777777777777777777770",
                  "00000000000000000000000000000000000000000000000000",
              }));
    EXPECT_EQ(WindowInForce(), (std::array<int, 4>{1, 1, 80, 25}));
    EXPECT_EQ(ColoursInForce(), std::make_pair(int{kBlack}, int{kLightGrey}));
    // Just after the last shadow cell, the top of column x2 + 2: the bottom
    // run comes first, then the columns from the bottom up.
    EXPECT_EQ(CursorPosition(), std::make_pair(63, 11));
}

// The title's start column, for each alignment: the top border of the box.
// The shadow is drawn whatever the alignment.
TEST_F(TitledWindows, TitlePlacement) {
    struct {
        const char* name;
        int x1, x2;
        TitleAlign align;
        const char* title;
        const char* topRow;
    } const cases[] = {
        {"middle, 5 characters in 20-59", 20, 59, TitleAlign::Middle, "Abcde",
         "╔═════════════════Abcde════════════════╗"},
        {"middle, 3 characters in 10-69", 10, 69, TitleAlign::Middle, "Ala",
         "╔═══════════════════════════Ala════════════════════════════╗"},
        {"right, 3 characters, x2 = 69", 10, 69, TitleAlign::Right, "Ala",
         "╔═══════════════════════════════════════════════════════Ala╗"},
        {"left", 20, 39, TitleAlign::Left, "Abcde", "╔Abcde═════════════╗"},
        {"alignment 0: no title", 20, 39, TitleAlign{0}, "Abcde", "╔══════════════════╗"},
        {"alignment 4: no title", 20, 39, TitleAlign{4}, "Abcde", "╔══════════════════╗"},
        {"empty title, left", 20, 39, TitleAlign::Left, "", "╔══════════════════╗"},
        {"empty title, middle", 20, 39, TitleAlign::Middle, "", "╔══════════════════╗"},
        {"empty title, right", 20, 39, TitleAlign::Right, "", "╔══════════════════╗"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessReset();
        FillScreen(".");
        WindowSpec spec = DialogSpec();
        spec.title = c.title;
        spec.titleAlign = c.align;
        OpenTitledWindow({static_cast<uint8_t>(c.x1), 5, static_cast<uint8_t>(c.x2), 8}, spec);
        EXPECT_EQ(RowText(5, c.x1, c.x2), c.topRow);
        EXPECT_EQ(RowText(9, c.x1, c.x2 + 3), ".." + Repeat("█", c.x2 - c.x1 + 1) + ".");
        EXPECT_EQ(ScreenText(c.x2 + 1, 5, c.x2 + 3, 9), Rows({"...", "██.", "██.", "██.", "██."}));
    }
}

// For an 80x50 screen the shadow is one column wide and starts one column
// right of the box's left edge; this console draws it on the rows it has.
TEST_F(TitledWindows, ScreenType2HasAOneColumnShadow) {
    FillScreen(".");
    WindowSpec spec;
    spec.title = " T ";
    spec.frameColour = kYellow;
    spec.shadowColour = kDarkGrey;
    spec.background = kCyan;
    spec.titleColour = kWhite;
    spec.frameStyle = FrameStyle::Single;
    spec.screenType = ScreenType::Rows50;
    spec.titleAlign = TitleAlign::Middle;
    OpenTitledWindow({3, 2, 8, 4}, spec);
    const std::vector<GoldenRow> golden = {
        {"...........", "77777777777", "00000000000"},
        {"..┌ T ─┐...", "77efffee777", "00333333000"},
        {"..│    │█..", "77eeeeee877", "00333333300"},
        {"..└────┘█..", "77eeeeee877", "00333333300"},
        {"...██████..", "77788888877", "00033333300"},
        {"...........", "77777777777", "00000000000"},
    };
    EXPECT_EQ(ScreenText(1, 1, 11, 6), GoldenText(golden));
    EXPECT_EQ(ScreenForeground(1, 1, 11, 6), GoldenForeground(golden));
    EXPECT_EQ(ScreenBackground(1, 1, 11, 6), GoldenBackground(golden));
    EXPECT_EQ(WindowInForce(), (std::array<int, 4>{1, 1, 80, 25}));
    EXPECT_EQ(ColoursInForce(), std::make_pair(int{kDarkGrey}, int{kCyan}));
    EXPECT_EQ(CursorPosition(), std::make_pair(10, 3));
}

// Screen type 3 gives a plain cleared window: no border, title or shadow,
// and the window stays on the box, so later output lands inside it.
TEST_F(TitledWindows, ScreenType3IsAPlainWindow) {
    FillScreen(".");
    WindowSpec spec = DialogSpec();
    spec.frameColour = kYellow;
    spec.background = kGreen;
    spec.screenType = ScreenType::NoBorder;
    OpenTitledWindow({3, 2, 6, 4}, spec);
    EXPECT_EQ(WindowInForce(), (std::array<int, 4>{3, 2, 6, 4}));
    EXPECT_EQ(ColoursInForce(), std::make_pair(int{kYellow}, int{kGreen}));
    EXPECT_EQ(CursorPosition(), std::make_pair(3, 2));
    PutText("ABCDE");
    const std::vector<GoldenRow> golden = {
        {"........", "77777777", "00000000"}, {"..ABCD..", "77eeee77", "00222200"},
        {"..E   ..", "77eeee77", "00222200"}, {"..    ..", "77eeee77", "00222200"},
        {"........", "77777777", "00000000"},
    };
    EXPECT_EQ(ScreenText(1, 1, 8, 5), GoldenText(golden));
    EXPECT_EQ(ScreenForeground(1, 1, 8, 5), GoldenForeground(golden));
    EXPECT_EQ(ScreenBackground(1, 1, 8, 5), GoldenBackground(golden));
}

}  // namespace
