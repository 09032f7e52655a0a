/*
 * Paints a 5 by 7 letter of asterisks column by column, so that it appears from left to right.
 */
#include "screenkit/glyphs.h"

#include "console/console.h"

namespace globika::screenkit {

using namespace globika::console;

void DrawGlyph(const Glyph& glyph, uint8_t left, uint8_t top, uint16_t pauseMs, uint8_t onColour,
               uint8_t offColour) {
    SetTextColour(onColour);
    for (int c = 0; c < 5; ++c) {
        for (int r = 0; r < 7; ++r) {
            // Row 2, column 3 is flag 2 * 5 + 3 = 13.
            const uint8_t flag = glyph.flags[r * 5 + c];
            if (flag != 0 && flag != 1) continue;
            SetTextColour(flag == 1 ? onColour : offColour);
            MoveCursor(left + c, top + r);
            PutChar('*');
        }
        Pause(pauseMs);
    }
}

}  // namespace globika::screenkit
