// The VGA text screen as pixels: 80x25 cells of 9x16 dots, 720x400 in all,
// in the VGA palette. Each cell is drawn from an 8x16 glyph; the ninth column
// is the background, except for the line characters 192-223, whose eighth
// column repeats there so that their lines join the next cell.
//
// The pixels are 32-bit values that lie in memory as R, G, B, A bytes, the
// order of a canvas's ImageData.
#pragma once

#include <cstdint>

#include "console/console.h"

namespace globika::web {

constexpr int kCellWidth = 9;
constexpr int kCellHeight = 16;
constexpr int kVgaWidth = console::kScreenWidth * kCellWidth;     // 720
constexpr int kVgaHeight = console::kScreenHeight * kCellHeight;  // 400

// The glyphs of code page 437, one byte a row, the leftmost dot in the top
// bit (web/font/psf_to_cp437.py makes kVgaFont).
using VgaFont = uint8_t[256][16];
extern const VgaFont kVgaFont;

// The pixel value of PC colour `colour`.
uint32_t VgaPixel(uint8_t colour);

struct VgaFrame {
    uint32_t pixels[kVgaHeight][kVgaWidth];
};

// A rectangle of pixels; empty when w is 0.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Draws `cell` at column `x`, row `y` (0-based).
void PaintCell(VgaFrame& frame, int x, int y, console::Cell cell, const VgaFont& font);

// Draws the cells of `now` that differ from `shown` and copies them into
// `shown`; gives the rectangle that holds every cell drawn.
PixelRect PaintChanges(VgaFrame& frame,
                       console::Cell (&shown)[console::kScreenHeight][console::kScreenWidth],
                       const console::Cell (&now)[console::kScreenHeight][console::kScreenWidth],
                       const VgaFont& font);

}  // namespace globika::web
