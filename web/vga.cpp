/*
 * Turns character cells into pixels, redrawing just those that changed. PaintChanges compares the
 * new screen with `shown`, has PaintCell draw each difference in colours from VgaPixel, and
 * returns their bounding box. `shown` must match what the frame holds, since equal cells are
 * skipped.
 */
#include "web/vga.h"

#include <algorithm>

#include "console/palette.h"

namespace globika::web {

using namespace globika::console;

namespace {

bool SameCell(Cell a, Cell b) {
    return a.ch == b.ch && a.fg == b.fg && a.bg == b.bg;
}

// The characters whose eighth column repeats in the ninth.
bool JoinsRight(uint8_t ch) {
    return ch >= 192 && ch <= 223;
}

}  // namespace

uint32_t VgaPixel(uint8_t colour) {
    // Colour 17 wraps to entry 1; an entry 0xAA5500 comes out as 0xFF0055AA.
    const uint32_t rgb = kVgaRgb[colour & 15];
    const uint32_t r = rgb >> 16, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    // Bytes R, G, B, A in memory on a little-endian machine (wasm is one).
    return r | g << 8 | b << 16 | 0xFF000000u;
}

void PaintCell(VgaFrame& frame, int x, int y, Cell cell, const VgaFont& font) {
    // Backgrounds keep three bits, so 9 draws as 1.
    const uint32_t ink = VgaPixel(cell.fg), paper = VgaPixel(cell.bg & 7);
    const bool joins = JoinsRight(cell.ch);
    for (int r = 0; r < kCellHeight; ++r) {
        const uint8_t dots = font[cell.ch][r];
        uint32_t* out = &frame.pixels[y * kCellHeight + r][x * kCellWidth];
        for (int c = 0; c < 8; ++c)
            out[c] = (dots & (0x80 >> c)) ? ink : paper;
        // Bit 0 is the eighth dot, so character 196 with dots 0x01 inks columns 7 and 8.
        out[8] = joins && (dots & 1) ? ink : paper;
    }
}

PixelRect PaintChanges(VgaFrame& frame, Cell (&shown)[kScreenHeight][kScreenWidth],
                       const Cell (&now)[kScreenHeight][kScreenWidth], const VgaFont& font) {
    // Starts inside out: the first changed cell sets all four bounds.
    int left = kScreenWidth, top = kScreenHeight, right = -1, bottom = -1;
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            if (SameCell(shown[y][x], now[y][x])) continue;
            shown[y][x] = now[y][x];
            PaintCell(frame, x, y, now[y][x], font);
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return PixelRect{};
    // Bounds are inclusive: columns 3 to 5 give x 27, w 27.
    return PixelRect{left * kCellWidth, top * kCellHeight, (right - left + 1) * kCellWidth,
                     (bottom - top + 1) * kCellHeight};
}

}  // namespace globika::web
