// Positioned text and dotted columns, counted from the window in force.
#pragma once

#include <cstdint>
#include <string_view>

namespace globika::game {

// Writes `text` from (x,y) in `colour` on the background in force.
void WriteAt(uint8_t x, uint8_t y, std::string_view text, uint8_t colour);

// A column of dots (character 248) in column x from row y1 down to row y2,
// in `colour` on `background`; both colours stay in force.
void DrawDotColumn(uint8_t x, uint8_t y1, uint8_t y2, uint8_t background, uint8_t colour);

}  // namespace globika::game
