// Frames and rules: rectangles edged in single or double box-drawing
// characters, and horizontal and vertical rules. A frame sets its own window
// to clear its rectangle and works in absolute screen positions; rules count
// from the window in force.
//
// The choices are enums whose values are the numbers the callers have always
// passed; each takes any value of its type, and a value without a name acts
// as the comment beside the enum says.
#pragma once

#include <cstdint>

namespace globika::screenkit {

// A rectangle of the screen: left column, top row, right column, bottom row,
// absolute and 1-based, corners included.
struct Box {
    uint8_t x1, y1, x2, y2;
};

// How a frame is edged: single lines for 1, double lines for any other value.
enum class FrameStyle : uint8_t { Single = 1, Double = 2 };

// How a rule is drawn: single or double; any other value draws nothing.
enum class LineStyle : uint8_t { Single = 1, Double = 2 };

// The screen a frame is drawn for: 80x25 or 80x50; 3 or more asks for a plain
// window, cleared but with no border.
enum class ScreenType : uint8_t { Rows25 = 1, Rows50 = 2, NoBorder = 3 };

// Clears `box` in the given colours and edges it. Rows50 draws on the rows
// this console has; for any other type but Rows25 the box is only cleared, no
// border is drawn, the window stays on it and the result is false. A box that
// cannot be a window is left alone, with the same result.
bool DrawFrame(Box box, FrameStyle style, uint8_t textColour, uint8_t background,
               ScreenType screenType);

// Rules from column x1 to x2 of row y, and from row y1 to y2 of column x. A
// style without a line draws nothing but still sets the colour.
void DrawHLine(uint8_t x1, uint8_t y, uint8_t x2, LineStyle style, uint8_t colour);
void DrawVLine(uint8_t x, uint8_t y1, uint8_t y2, LineStyle style, uint8_t colour);

}  // namespace globika::screenkit
