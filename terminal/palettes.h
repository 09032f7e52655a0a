// What terminals show for their sixteen basic colours out of the box, which of
// them stands for each PC colour, and the contrast between two colours, by
// which the terminal backend picks colours that stay legible where the user's
// theme decides what a colour looks like (at 8 and 16 colours).
//
// A palette lists colours 0-15 as 0xRRGGBB in the terminal's order: black,
// red, green, yellow, blue, magenta, cyan, white, then the bright ones.
#pragma once

#include <cstdint>

#include "console/palette.h"

namespace globika::terminal {

// How a terminal shows bold text in one of the colours 0-7.
enum class BoldColour : uint8_t {
    kBright,  // always in the bright colour 8-15
    kEither,  // in the bright colour or the same one, as the user has set it
};

struct Palette {
    const char* name;
    uint32_t rgb[16];
    BoldColour bold;
};

// The terminal colour 0-7 of each PC colour 0-7 (the bright ones 8-15 follow
// in the same order): the PC counts blue, green, cyan, red where the terminal
// counts red, green, yellow, blue, and the PC's brown is the terminal's yellow.
inline constexpr int kTerminalOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The PC's text colours (VGA), in the terminal's order.
inline constexpr Palette kVgaPalette = [] {
    Palette vga{"VGA", {}, BoldColour::kBright};
    for (int pc = 0; pc < 16; ++pc)
        vga.rgb[kTerminalOfPc[pc & 7] + (pc & 8)] = console::kVgaRgb[pc];
    return vga;
}();

// The stock palettes of common terminals: xterm's resource defaults (bold
// bright unless boldColors is off), GNOME Terminal's default profile (VTE;
// bold bright only with "bold-is-bright", off by default), Tango (GNOME
// Terminal's earlier default, still a common VTE scheme), Konsole's default
// scheme Breeze (bold always takes the intense colour), PuTTY's defaults (bold
// bright unless set to change the font instead) and the Linux console's
// (bold always bright).
inline constexpr Palette kTerminalPalettes[] = {
    {"xterm",
     {0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD, 0x00CDCD, 0xE5E5E5, 0x7F7F7F,
      0xFF0000, 0x00FF00, 0xFFFF00, 0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF},
     BoldColour::kEither},
    {"GNOME Terminal",
     {0x171421, 0xC01C28, 0x26A269, 0xA2734C, 0x12488B, 0xA347BA, 0x2AA1B3, 0xD0CFCC, 0x5E5C64,
      0xF66151, 0x33DA7A, 0xE9AD0C, 0x2A7BDE, 0xC061CB, 0x33C7DE, 0xFFFFFF},
     BoldColour::kEither},
    {"Tango",
     {0x000000, 0xCC0000, 0x4E9A06, 0xC4A000, 0x3465A4, 0x75507B, 0x06989A, 0xD3D7CF, 0x555753,
      0xEF2929, 0x8AE234, 0xFCE94F, 0x729FCF, 0xAD7FA8, 0x34E2E2, 0xEEEEEC},
     BoldColour::kEither},
    {"Konsole",
     {0x232627, 0xED1515, 0x11D116, 0xF67400, 0x1D99F3, 0x9B59B6, 0x1ABC9C, 0xFCFCFC, 0x7F8C8D,
      0xC0392B, 0x1CDC9A, 0xFDBC4B, 0x3DAEE9, 0x8E44AD, 0x16A085, 0xFFFFFF},
     BoldColour::kBright},
    {"PuTTY",
     {0x000000, 0xBB0000, 0x00BB00, 0xBBBB00, 0x0000BB, 0xBB00BB, 0x00BBBB, 0xBBBBBB, 0x555555,
      0xFF5555, 0x55FF55, 0xFFFF55, 0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF},
     BoldColour::kEither},
    {"Linux console",
     {0x000000, 0xAA0000, 0x00AA00, 0xAA5500, 0x0000AA, 0xAA00AA, 0x00AAAA, 0xAAAAAA, 0x555555,
      0xFF5555, 0x55FF55, 0xFFFF55, 0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF},
     BoldColour::kBright},
};

// The relative luminance of an sRGB colour, 0 (black) to 1 (white), as WCAG 2
// defines it.
double Luminance(uint32_t rgb);

// The contrast ratio of two colours as WCAG 2 defines it, from 1 (the same
// lightness) to 21 (black and white).
double ContrastRatio(uint32_t rgbA, uint32_t rgbB);

// The least contrast that text in terminal colour `fg` (bold or not) on
// terminal colour `bg` can have on `palette`, whichever way the terminal
// shows bold.
double LeastContrast(int fg, int bg, bool bold, const Palette& palette);

}  // namespace globika::terminal
