// The icon is drawn from the title's block letters: GLOB over IKA, each lit
// cell of a letter one unit square of the icon's path. Checked against the
// banner as the main screen draws it, so that the two cannot drift apart.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "console/console.h"
#include "game/main_screen.h"
#include "tests/support/fixture.h"

using namespace globika;
using namespace globika::console;
using namespace globika::game;
using namespace globika::tests;

namespace {

using Cells = std::set<std::pair<int, int>>;

// The icon's lit cells: the squares of its path, "M<x> <y>h1v1h-1z" each.
Cells IconCells() {
    std::ifstream file(GLOBIKA_ICON);
    std::stringstream text;
    text << file.rdbuf();
    const std::string svg = text.str();
    Cells cells;
    for (std::size_t at = svg.find('M'); at != std::string::npos; at = svg.find('M', at + 1)) {
        int x, y, length = 0;
        if (std::sscanf(svg.c_str() + at, "M%d %dh1v1h-1z%n", &x, &y, &length) == 2 && length > 0)
            cells.insert({x, y});
    }
    return cells;
}

// Where the icon puts the banner's cells: the banner's letter k (0-6) has its
// top-left cell at column 18 + 7k of row 2; the icon's GLOB starts at (2,5)
// and IKA at (5,14), six units from letter to letter.
Cells BannerCellsOnIcon() {
    DrawBanner(0, 14, 1);
    Cells cells;
    for (int k = 0; k < 7; ++k) {
        const int left = k < 4 ? 2 + 6 * k : 5 + 6 * (k - 4);
        const int top = k < 4 ? 5 : 14;
        for (int r = 0; r < 7; ++r) {
            for (int c = 0; c < 5; ++c) {
                const Cell cell = console::state.cells[1 + r][17 + 7 * k + c];
                if (cell.ch == '*' && cell.fg == 14) cells.insert({left + c, top + r});
            }
        }
    }
    return cells;
}

TEST_F(HeadlessTest, IconShowsTheTitlesBlockLetters) {
    const Cells banner = BannerCellsOnIcon();
    ASSERT_GT(banner.size(), 50u);
    EXPECT_EQ(IconCells(), banner);
}

}  // namespace
