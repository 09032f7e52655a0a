// Titled windows: a cleared, framed box with a title set into its top border
// and a solid shadow below and to the right of it.
#pragma once

#include <cstdint>

#include "console/bounded_text.h"

// How a titled window looks. The caller owns it and fills every field.
struct WindowSpec {
    BoundedText<80> title;
    uint8_t frameColour = 15;
    uint8_t shadowColour = 0;
    uint8_t background = 7;
    uint8_t titleColour = 15;
    uint8_t frameStyle = 2;  // 1 single, any other value double
    uint8_t screenType = 1;  // 1 = 80x25, 2 = 80x50, 3 or more = a plain window
    uint8_t titleAlign = 2;  // 1 left, 2 middle, 3 right, any other value none
};

// Opens the box (x1,y1)-(x2,y2), border included, in absolute positions.
// For screen types 1 and 2 the whole screen is the window afterwards, with
// the text colour `shadowColour` and the background `background` in force;
// for the others the window stays on the cleared box, with `frameColour` on
// `background`.
void OpenTitledWindow(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, const WindowSpec& spec);
