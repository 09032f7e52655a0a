// Reading the headless console's screen in tests: a region as UTF-8 text, one
// line per row, and its colour maps, one hex digit per cell. Golden screens
// in the tests are written in the same form, one literal per row.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace globika::tests {

std::string ScreenText(int x1, int y1, int x2, int y2);
std::string ScreenForeground(int x1, int y1, int x2, int y2);
std::string ScreenBackground(int x1, int y1, int x2, int y2);

// The whole 80x25 screen.
inline std::string ScreenText() {
    return ScreenText(1, 1, 80, 25);
}
inline std::string ScreenForeground() {
    return ScreenForeground(1, 1, 80, 25);
}
inline std::string ScreenBackground() {
    return ScreenBackground(1, 1, 80, 25);
}

// One row of the screen from column x1 to x2, as text.
inline std::string RowText(int y, int x1 = 1, int x2 = 80) {
    return ScreenText(x1, y, x2, y);
}

// A rectangle of the screen, absolute and 1-based, corners included.
struct Region {
    int x1, y1, x2, y2;
};

// The console cursor as (column, row), absolute and 1-based.
std::pair<int, int> CursorPosition();
// The text colour and the background in force.
std::pair<int, int> ColoursInForce();
// The corners of the console window in force.
std::array<int, 4> WindowInForce();

// The rows of a golden region joined as the readers above give them.
std::string Rows(const std::vector<std::string_view>& rows);

// One row of a small golden region: its text, then its foreground and
// background maps, side by side.
struct GoldenRow {
    std::string_view text, fg, bg;
};
// The text and the colour maps of a golden region, joined as the readers
// above give them.
std::string GoldenText(const std::vector<GoldenRow>& rows);
std::string GoldenForeground(const std::vector<GoldenRow>& rows);
std::string GoldenBackground(const std::vector<GoldenRow>& rows);

// Writes the whole screen with `rowChars[y - 1]` in every cell of row y
// (repeating the last one), in light grey on black, without moving the
// cursor, so that the cells a test leaves alone show in its golden screens.
void FillScreen(std::string_view rowChars);

}  // namespace globika::tests
