// Frames and rules: rectangles edged in single or double box-drawing
// characters, and horizontal and vertical rules. A frame sets its own window
// to clear its rectangle and works in absolute screen positions; rules count
// from the window in force.
#pragma once

#include <cstdint>

// The six characters of a frame, in code page 437.
struct FrameSet {
    uint8_t topLeft, bottomLeft, topRight, bottomRight, horizontal, vertical;
};

// The set that the last SelectFrameSet (or DrawFrame) chose.
extern FrameSet frameSet;

// Style 1 selects single lines; any other style double lines.
void SelectFrameSet(uint8_t style);

// Clears the rectangle (x1,y1)-(x2,y2) in the given colours and edges it.
// Screen type 1 is the 80x25 screen, 2 the 80x50 screen (drawn on the rows
// this console has); for any other type the rectangle is only cleared, no
// border is drawn, the window stays on it and the result is false. A
// rectangle that cannot be a window is left alone, with the same result.
bool DrawFrame(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t style, uint8_t textColour,
               uint8_t background, uint8_t screenType);

// Rules in line style 1 (single) or 2 (double); any other style draws
// nothing but still sets the colour.
void DrawHLine(uint8_t x1, uint8_t y, uint8_t x2, uint8_t style, uint8_t colour);
void DrawVLine(uint8_t x, uint8_t y1, uint8_t y2, uint8_t style, uint8_t colour);
