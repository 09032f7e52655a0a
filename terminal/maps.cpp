// Colour tables, the character choice and the key table of the terminal
// backend. Only the key codes come from curses here; nothing is called.
#include "terminal/maps.h"

#include <curses.h>

#include <algorithm>
#include <cstring>

#include "console/charset.h"
#include "console/keys.h"
#include "terminal/palettes.h"

namespace globika::terminal {

using namespace globika::console;

namespace {

// The fixed 256-colour entries nearest to the PC palette.
constexpr int kXterm256OfPc[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                                   240, 63, 83, 87, 203, 207, 227, 231};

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
constexpr uint8_t kHalfTone = 177;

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
    {KEY_UP, Extended(kScanUp)},
    {KEY_DOWN, Extended(kScanDown)},
    {KEY_LEFT, Extended(kScanLeft)},
    {KEY_RIGHT, Extended(kScanRight)},
    {KEY_HOME, Extended(kScanHome)},
    {KEY_END, Extended(kScanEnd)},
    {KEY_PPAGE, Extended(kScanPgUp)},
    {KEY_NPAGE, Extended(kScanPgDn)},
    {KEY_IC, Extended(kScanInsert)},
    {KEY_DC, Extended(kScanDelete)},
    {KEY_A1, Extended(kScanHome)},
    {KEY_A3, Extended(kScanPgUp)},
    {KEY_C1, Extended(kScanEnd)},
    {KEY_C3, Extended(kScanPgDn)},
    {KEY_FIND, Extended(kScanHome)},
    {KEY_SELECT, Extended(kScanEnd)},
    {KEY_F(1), Extended(kScanF1)},
    {KEY_F(2), Extended(kScanF2)},
    {KEY_F(3), Extended(kScanF3)},
    {KEY_F(4), Extended(kScanF4)},
    {KEY_F(5), Extended(kScanF5)},
    {KEY_F(6), Extended(kScanF6)},
    {KEY_F(7), Extended(kScanF7)},
    {KEY_F(8), Extended(kScanF8)},
    {KEY_F(9), Extended(kScanF9)},
    {KEY_F(10), Extended(kScanF10)},
    {KEY_F(11), Extended(kScanF11)},
    {KEY_F(12), Extended(kScanF12)},
    {KEY_BACKSPACE, Key{kKeyBackspace, false}},
    {KEY_ENTER, Key{kKeyEnter, false}},
};

bool Set(const char* variable) {
    return variable != nullptr && *variable != '\0';
}

// The terminal colour 0-15 of a PC colour 0-15.
int BasicColour(uint8_t pc) {
    return kTerminalOfPc[pc & 7] + (pc >= 8 ? 8 : 0);
}

// The RGB value of a PC colour. Black goes out as 0x000008: a direct-colour
// terminal takes values below 8 as the basic, themed colours.
int DirectColour(uint8_t pc) {
    const uint32_t rgb = kVgaRgb[pc];
    return rgb == 0 ? 8 : static_cast<int>(rgb);
}

// How legible `ink` is on the least favourable common palette, as a share of
// the contrast needed: 1 or more is legible everywhere.
double Legibility(const Ink& ink, double needed) {
    double least = LeastContrast(ink.fg, ink.bg, ink.bold, kTerminalPalettes[0]);
    for (const Palette& palette : kTerminalPalettes)
        least = std::min(least, LeastContrast(ink.fg, ink.bg, ink.bold, palette));
    return least / needed;
}

// The inks for every PC pair at 8 (index 0) and 16 colours (index 1).
struct ThemedInks {
    Ink ink[2][16][8];
};

// The ink of each pair is its basic colours where they are legible on every
// common palette. Otherwise the text goes out in white or in black, as
// legibility allows, keeping text that was lighter than its background
// lighter (and darker text darker) where it can; backgrounds never change, as
// they make the page, the boxes and the bars. Bright white is bold at 8
// colours, black never is (bold black is grey where bold brightens).
ThemedInks ChooseThemedInks() {
    ThemedInks inks;
    for (int sixteen = 0; sixteen < 2; ++sixteen) {
        const ColourDepth depth = sixteen ? ColourDepth::k16 : ColourDepth::k8;
        for (uint8_t fg = 0; fg < 16; ++fg) {
            for (uint8_t bg = 0; bg < 8; ++bg) {
                const Ink basic = BasicInkOf(fg, bg, depth);
                const bool bright = fg >= 8;
                const Ink white = sixteen
                                      ? Ink{COLOR_WHITE + (bright ? 8 : 0), basic.bg, false, false}
                                      : Ink{COLOR_WHITE, basic.bg, bright, false};
                const Ink black{COLOR_BLACK, basic.bg, false, false};
                const bool lighter = Luminance(kVgaRgb[fg]) >= Luminance(kVgaRgb[bg]);
                const Ink choices[] = {basic, lighter ? white : black, lighter ? black : white};
                const double needed = NeededContrast(fg, bg);
                // The first legible choice, or else the most legible one.
                const Ink* best = &choices[0];
                for (const Ink& choice : choices) {
                    const double legibility = Legibility(choice, needed);
                    if (legibility > Legibility(*best, needed) || legibility >= 1) best = &choice;
                    if (legibility >= 1) break;
                }
                inks.ink[sixteen][fg][bg] = *best;
            }
        }
    }
    return inks;
}

}  // namespace

ColourDepth DepthOf(int colours, bool rgb, const ColourEnvironment& environment) {
    if (Set(environment.noColour)) return ColourDepth::kMono;
    ColourDepth described = ColourDepth::kMono;
    if (rgb && colours >= 0x1000000)
        described = ColourDepth::kDirect;
    else if (colours >= 256)
        described = ColourDepth::k256;
    else if (colours >= 16)
        described = ColourDepth::k16;
    else if (colours >= 8)
        described = ColourDepth::k8;
    const char* colourTerm = environment.colourTerm;
    if (!Set(colourTerm) ||
        (std::strcmp(colourTerm, "truecolor") != 0 && std::strcmp(colourTerm, "24bit") != 0))
        return described;
    // The terminal that set COLORTERM may run GNU screen, whose windows keep
    // the variable: screen passes 256-colour sequences on, but reads 24-bit
    // ones as other attributes. Any TERM other than screen's is another
    // program nested in screen (tmux sets its own), which says for itself.
    const char* term = environment.term;
    const bool inScreen =
        Set(environment.screenSession) && term != nullptr && std::strncmp(term, "screen", 6) == 0;
    return std::max(described, inScreen ? ColourDepth::k256 : ColourDepth::kDirect);
}

Ink BasicInkOf(uint8_t fg, uint8_t bg, ColourDepth depth) {
    fg &= 15;
    bg &= 7;
    const bool bright = fg >= 8;
    switch (depth) {
        case ColourDepth::kMono:
            return Ink{-1, -1, bright, bg != kBlue};
        case ColourDepth::k8:
            return Ink{kTerminalOfPc[fg & 7], kTerminalOfPc[bg], bright, false};
        case ColourDepth::k16:
            return Ink{BasicColour(fg), kTerminalOfPc[bg], false, false};
        case ColourDepth::k256:
            return Ink{kXterm256OfPc[fg], kXterm256OfPc[bg], false, false};
        case ColourDepth::kDirect:
            return Ink{DirectColour(fg), DirectColour(bg), false, false};
    }
    return Ink{};
}

double NeededContrast(uint8_t fg, uint8_t bg) {
    const double pc = ContrastRatio(kVgaRgb[fg & 15], kVgaRgb[bg & 7]);
    return std::min(pc, 3.0);
}

Ink InkOf(uint8_t fg, uint8_t bg, ColourDepth depth) {
    if (depth != ColourDepth::k8 && depth != ColourDepth::k16) return BasicInkOf(fg, bg, depth);
    static const ThemedInks inks = ChooseThemedInks();
    return inks.ink[depth == ColourDepth::k16][fg & 15][bg & 7];
}

OutputGlyph OutputGlyphOf(Cell cell, bool utf8, ColourDepth depth) {
    if (cell.fg == cell.bg) return OutputGlyph{};
    if (cell.ch == kFullBlock && depth == ColourDepth::kMono)
        return utf8 ? OutputGlyph{kCp437ToUnicode[kHalfTone], 0, false}
                    : OutputGlyph{' ', 'a', false};
    if (utf8) return OutputGlyph{kCp437ToUnicode[cell.ch], 0, false};
    if (cell.ch == kFullBlock) return OutputGlyph{' ', 0, true};
    for (const AcsForm& form : kAcsForms)
        if (form.code == cell.ch) return OutputGlyph{' ', form.acs, false};
    return OutputGlyph{static_cast<char32_t>(Cp437AsciiStandIn(cell.ch)), 0, false};
}

int32_t UnitOfLibraryKey(int keyCode) {
    for (const LibraryKey& entry : kLibraryKeys)
        if (entry.keyCode == keyCode) return KeyUnit(entry.key);
    return kIgnoredKeyUnit;
}

}  // namespace globika::terminal
