// The terminal backend's pure choices, kept apart from the curses calls so
// that they can be checked by tables: which terminal colours and attributes
// show a PC colour pair at each colour depth, which character shows a code
// page 437 code, and which key a key code of the terminal library stands for.
#pragma once

#include <cstdint>

#include "console/console.h"

namespace globika::terminal {

// How many colours the terminal can show, as far as the backend uses them.
enum class ColourDepth : uint8_t {
    kMono,    // no colours: reverse video for backgrounds other than blue, bold for bright text
    k8,       // the eight basic colours; bold for the bright foregrounds
    k16,      // the sixteen basic colours
    k256,     // the fixed entries 16-255 of the 256-colour palette
    kDirect,  // 24-bit RGB values
};

// The environment variables that speak about colours, each null where unset.
struct ColourEnvironment {
    const char* noColour = nullptr;       // NO_COLOR
    const char* colourTerm = nullptr;     // COLORTERM
    const char* term = nullptr;           // TERM
    const char* screenSession = nullptr;  // STY, which GNU screen sets in its windows
};

// The depth for a terminal whose description gives it `colours` colours
// (`rgb`: as 24-bit values), in `environment`. NO_COLOR set to any non-empty
// value asks for no colours at all; COLORTERM=truecolor or 24bit says that the
// terminal takes 24-bit colours whatever its description says, except inside
// GNU screen, which takes 256 colours but not 24-bit ones.
ColourDepth DepthOf(int colours, bool rgb, const ColourEnvironment& environment);

// What the terminal is told for one PC colour pair: terminal colour numbers
// (RGB values at direct depth; -1 at mono depth) and attributes.
struct Ink {
    int fg = -1;
    int bg = -1;
    bool bold = false;
    bool reverse = false;
};

// `fg` 0-15 and `bg` 0-7 are PC colours. At 8 and 16 colours, whose looks the
// user's theme decides, text that a common terminal palette would show with
// less contrast than the PC had (or 3:1, whichever is less) goes out in white
// or black instead, as BasicInkOf and NeededContrast tell.
Ink InkOf(uint8_t fg, uint8_t bg, ColourDepth depth);

// The terminal colours nearest to a PC colour pair at `depth`, legible or not.
Ink BasicInkOf(uint8_t fg, uint8_t bg, ColourDepth depth);

// The contrast that text in PC colour `fg` on `bg` must keep on a terminal:
// what the PC showed, or 3:1 where it showed more.
double NeededContrast(uint8_t fg, uint8_t bg);

// How one cell's character goes out. With `acs` set, it is the line-drawing
// character of the terminal's alternate set that the VT100 letter `acs`
// names; otherwise `ch` is sent as it is. `reverse` swaps the cell's colours
// (a full block drawn as a blank in the text colour).
struct OutputGlyph {
    char32_t ch = ' ';
    char acs = 0;
    bool reverse = false;
};

// The glyph for a cell at `depth`, in a UTF-8 locale or outside one. A
// character in its own background colour cannot be seen, so it goes out as a
// blank. Without colours a full block (a shadow) would look like either the
// page or a box, so it goes out as a half-tone.
OutputGlyph OutputGlyphOf(console::Cell cell, bool utf8, ColourDepth depth);

// The input unit (console/keys.h) for a key code that the terminal library
// returns: the program's key, or kIgnoredKeyUnit.
int32_t UnitOfLibraryKey(int keyCode);

}  // namespace globika::terminal
