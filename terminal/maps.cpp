// Colour tables, the character choice and the key table of the terminal
// backend. Only the key codes come from curses here; nothing is called.
#include "terminal/maps.h"

#include <curses.h>

#include "console/charset.h"
#include "console/keys.h"

namespace {

// The curses colour number of each PC colour 0-7: the PC counts blue, green,
// cyan, red where curses counts red, green, yellow, blue.
constexpr int kCursesOfPc[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// The fixed 256-colour entries nearest to the PC palette.
constexpr int kXterm256OfPc[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                                   240, 63, 83, 87, 203, 207, 227, 231};

// The VGA text palette as 0xRRGGBB. Black is 0x000008: a direct-colour
// terminal sends values below 8 as the basic, themed colours.
constexpr int kRgbOfPc[16] = {0x000008, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                              0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                              0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

struct AcsForm {
    uint8_t code;
    char acs;
};

// Line characters outside UTF-8: single and double lines alike become the
// single lines of the alternate set, by the shape of each junction.
constexpr AcsForm kAcsForms[] = {
    {179, 'x'}, {180, 'u'}, {181, 'u'}, {182, 'u'}, {183, 'k'}, {184, 'k'}, {185, 'u'},
    {186, 'x'}, {187, 'k'}, {188, 'j'}, {189, 'j'}, {190, 'j'}, {191, 'k'}, {192, 'm'},
    {193, 'v'}, {194, 'w'}, {195, 't'}, {196, 'q'}, {197, 'n'}, {198, 't'}, {199, 't'},
    {200, 'm'}, {201, 'l'}, {202, 'v'}, {203, 'w'}, {204, 't'}, {205, 'q'}, {206, 'n'},
    {207, 'v'}, {208, 'v'}, {209, 'w'}, {210, 'w'}, {211, 'm'}, {212, 'm'}, {213, 'l'},
    {214, 'l'}, {215, 'n'}, {216, 'n'}, {217, 'j'}, {218, 'l'}, {248, 'f'},
};

constexpr uint8_t kFullBlock = 219;

struct LibraryKey {
    int keyCode;
    Key key;
};

constexpr Key Extended(uint8_t scan) {
    return Key{scan, true};
}

// The keypad's corner keys (A1, A3, C1, C3) stand for Home, PgUp, End and
// PgDn; Find and Select are what some terminals call Home and End.
constexpr LibraryKey kLibraryKeys[] = {
    {KEY_UP, Extended(kScanUp)},      {KEY_DOWN, Extended(kScanDown)},
    {KEY_LEFT, Extended(kScanLeft)},  {KEY_RIGHT, Extended(kScanRight)},
    {KEY_HOME, Extended(kScanHome)},  {KEY_END, Extended(kScanEnd)},
    {KEY_PPAGE, Extended(kScanPgUp)}, {KEY_NPAGE, Extended(kScanPgDn)},
    {KEY_IC, Extended(kScanInsert)},  {KEY_DC, Extended(kScanDelete)},
    {KEY_A1, Extended(kScanHome)},    {KEY_A3, Extended(kScanPgUp)},
    {KEY_C1, Extended(kScanEnd)},     {KEY_C3, Extended(kScanPgDn)},
    {KEY_FIND, Extended(kScanHome)},  {KEY_SELECT, Extended(kScanEnd)},
    {KEY_F(1), Extended(kScanF1)},    {KEY_F(2), Extended(kScanF2)},
    {KEY_F(3), Extended(kScanF3)},    {KEY_F(4), Extended(kScanF4)},
    {KEY_F(5), Extended(kScanF5)},    {KEY_F(6), Extended(kScanF6)},
    {KEY_F(7), Extended(kScanF7)},    {KEY_F(8), Extended(kScanF8)},
    {KEY_F(9), Extended(kScanF9)},    {KEY_F(10), Extended(kScanF10)},
    {KEY_F(11), Extended(kScanF11)},  {KEY_F(12), Extended(kScanF12)},
    {KEY_BACKSPACE, Key{8, false}},   {KEY_ENTER, Key{13, false}},
};

}  // namespace

ColourDepth DepthOf(int colours, bool rgb, const char* noColour) {
    if (noColour != nullptr && *noColour != '\0') return ColourDepth::kMono;
    if (rgb && colours >= 0x1000000) return ColourDepth::kDirect;
    if (colours >= 256) return ColourDepth::k256;
    if (colours >= 16) return ColourDepth::k16;
    if (colours >= 8) return ColourDepth::k8;
    return ColourDepth::kMono;
}

Ink InkOf(uint8_t fg, uint8_t bg, ColourDepth depth) {
    fg &= 15;
    bg &= 7;
    const bool bright = fg >= 8;
    switch (depth) {
        case ColourDepth::kMono:
            return Ink{-1, -1, bright, bg != kBlue};
        case ColourDepth::k8:
            return Ink{kCursesOfPc[fg & 7], kCursesOfPc[bg], bright, false};
        case ColourDepth::k16:
            return Ink{kCursesOfPc[fg & 7] + (bright ? 8 : 0), kCursesOfPc[bg], false, false};
        case ColourDepth::k256:
            return Ink{kXterm256OfPc[fg], kXterm256OfPc[bg], false, false};
        case ColourDepth::kDirect:
            return Ink{kRgbOfPc[fg], kRgbOfPc[bg], false, false};
    }
    return Ink{};
}

Glyph GlyphOf(Cell cell, bool utf8) {
    if (cell.fg == cell.bg) return Glyph{};
    if (utf8) return Glyph{kCp437ToUnicode[cell.ch], 0, false};
    if (cell.ch == kFullBlock) return Glyph{' ', 0, true};
    for (const AcsForm& form : kAcsForms)
        if (form.code == cell.ch) return Glyph{' ', form.acs, false};
    return Glyph{static_cast<char32_t>(Cp437AsciiStandIn(cell.ch)), 0, false};
}

int32_t UnitOfLibraryKey(int keyCode) {
    for (const LibraryKey& entry : kLibraryKeys)
        if (entry.keyCode == keyCode) return KeyUnit(entry.key);
    return kIgnoredKeyUnit;
}
