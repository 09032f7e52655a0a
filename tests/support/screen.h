// Reading the headless console's screen in tests: a region as UTF-8 text, one
// line per row, and its colour maps, one hex digit per cell. Golden screens
// in the tests are written in the same form.
#pragma once

#include <string>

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
