// Block letters: 5 columns by 7 rows of asterisks.
#pragma once

#include <cstdint>

namespace globika::screenkit {

// Cell flags in row-major order: flag k (0-based here) is the cell in row
// k / 5 and column k % 5. 1 = on, 0 = off, any other value = not drawn.
struct Glyph {
    uint8_t flags[35];
};

// Draws the letter column by column from its top-left cell, pausing after
// each column; on cells and off cells are asterisks in their own colours.
// The background is not changed; the text colour is left as the last cell
// drawn set it (the on colour if none was drawn).
void DrawGlyph(const Glyph& glyph, uint8_t left, uint8_t top, uint16_t pauseMs, uint8_t onColour,
               uint8_t offColour);

}  // namespace globika::screenkit
