// Block letters: which cells a glyph draws and in which colours, the pause
// after each column, and the text colour it leaves in force. Glyphs are
// written as seven rows of five flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "console/console.h"
#include "screenkit/glyphs.h"
#include "tests/support/fixture.h"
#include "tests/support/screen.h"

using namespace globika::console;
using namespace globika::headless;
using namespace globika::screenkit;
using namespace globika::tests;

namespace {

Glyph MakeGlyph(const std::array<const char*, 7>& rows) {
    Glyph glyph{};
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 5; ++c)
            glyph.flags[r * 5 + c] = static_cast<uint8_t>(rows[r][c] - '0');
    return glyph;
}

// The letter L, with two cells flagged not to be drawn.
const Glyph kMarkedL = MakeGlyph({
    "10002",
    "10000",
    "10000",
    "10700",
    "10000",
    "10000",
    "11111",
});

const Glyph kL = MakeGlyph({
    "10000",
    "10000",
    "10000",
    "10000",
    "10000",
    "10000",
    "11111",
});

using Glyphs = HeadlessTest;

// On cells and off cells are asterisks in their colours on the background in
// force; a cell with another flag stays as it was.
TEST_F(Glyphs, DrawsOnAndOffCellsAndLeavesTheOthers) {
    FillScreen(".");
    SetBackground(kBlue);
    DrawGlyph(kMarkedL, 3, 2, 0, kYellow, kDarkGrey);
    const std::vector<GoldenRow> golden = {
        {".......", "7777777", "0000000"}, {".****..", "7e88877", "0111100"},
        {".*****.", "7e88887", "0111110"}, {".*****.", "7e88887", "0111110"},
        {".**.**.", "7e87887", "0110110"}, {".*****.", "7e88887", "0111110"},
        {".*****.", "7e88887", "0111110"}, {".*****.", "7eeeee7", "0111110"},
        {".......", "7777777", "0000000"},
    };
    EXPECT_EQ(ScreenText(2, 1, 8, 9), GoldenText(golden));
    EXPECT_EQ(ScreenForeground(2, 1, 8, 9), GoldenForeground(golden));
    EXPECT_EQ(ScreenBackground(2, 1, 8, 9), GoldenBackground(golden));
    EXPECT_EQ(ColoursInForce(), std::make_pair(int{kYellow}, int{kBlue}));
    EXPECT_EQ(HeadlessNowMs(), 0u);
    EXPECT_EQ(HeadlessWaits(), 0u);
}

// The letter builds up column by column, with a pause after each column,
// the last one included.
TEST_F(Glyphs, PausesAfterEachColumn) {
    std::vector<std::string> shown;
    HeadlessWhenPausing([&](uint16_t ms) {
        EXPECT_EQ(ms, 5);
        shown.push_back(ScreenText(1, 1, 5, 7));
    });
    DrawGlyph(kL, 1, 1, 5, kWhite, kBlack);
    EXPECT_EQ(HeadlessNowMs(), 25u);
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0], Rows({"*    ", "*    ", "*    ", "*    ", "*    ", "*    ", "*    "}));
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(std::count(shown[i].begin(), shown[i].end(), '*'), 7 * static_cast<long>(i + 1));
}

// The text colour left in force is that of the last cell drawn, or the on
// colour when no cell was drawn.
TEST_F(Glyphs, LeavesTheColourOfTheLastCellDrawn) {
    struct {
        const char* name;
        Glyph glyph;
        int colour;
    } const cases[] = {
        {"last cell on", kL, kYellow},
        {"last cell off",
         MakeGlyph({"11111", "11111", "11111", "11111", "11111", "11111", "11110"}), kDarkGrey},
        {"last column not drawn, the cell before it off",
         MakeGlyph({"11112", "11112", "11112", "11112", "11112", "11112", "11102"}), kDarkGrey},
        {"no cell drawn",
         MakeGlyph({"22222", "22222", "22222", "22222", "22222", "22222", "22222"}), kYellow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessReset();
        SetTextColour(kLightRed);
        DrawGlyph(c.glyph, 1, 1, 0, kYellow, kDarkGrey);
        EXPECT_EQ(ColoursInForce().first, c.colour);
    }
}

}  // namespace
