/*
 * Draws text and dot columns through the console, at positions relative to the current window.
 */
#include "game/text_out.h"

#include "console/console.h"

namespace globika::game {

using namespace globika::console;

namespace {

constexpr uint8_t kDot = 248;  // °

}  // namespace

void WriteAt(uint8_t x, uint8_t y, std::string_view text, uint8_t colour) {
    SetTextColour(colour);
    MoveCursor(x, y);
    PutText(text.substr(0, 255));
}

void DrawDotColumn(uint8_t x, uint8_t y1, uint8_t y2, uint8_t background, uint8_t colour) {
    SetBackground(background);
    SetTextColour(colour);
    // An int counter, because a uint8_t could never pass a y2 of 255.
    for (int y = y1; y <= y2; ++y) {
        MoveCursor(x, y);
        PutChar(kDot);
    }
}

}  // namespace globika::game
