// The terminal backend's tables: colours at each depth, the character sent
// for each code page 437 code, and the keys behind curses' key codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#define NCURSES_NOMACROS
#include <curses.h>

#include "console/keys.h"
#include "terminal/maps.h"
#include "terminal/palettes.h"
#include "tests/support/tour.h"

using namespace globika::console;
using namespace globika::terminal;
using namespace globika::tests;

TEST(TerminalColours, DepthFollowsTheDescriptionAndTheEnvironment) {
    constexpr const char* kSty = "1234.pts-0.host";
    struct Case {
        int colours;  // from the terminal's description
        bool rgb;
        ColourEnvironment environment;  // NO_COLOR, COLORTERM, TERM, STY
        ColourDepth depth;
    } cases[] = {
        {0, false, {}, ColourDepth::kMono},
        {2, false, {}, ColourDepth::kMono},
        {8, false, {}, ColourDepth::k8},
        {16, false, {}, ColourDepth::k16},
        {88, false, {}, ColourDepth::k16},
        {256, false, {}, ColourDepth::k256},
        {0x1000000, true, {}, ColourDepth::kDirect},
        {0x1000000, false, {}, ColourDepth::k256},
        // Any non-empty NO_COLOR asks for no colours, even one that reads as
        // "no", and whatever COLORTERM says.
        {256, false, {"1"}, ColourDepth::kMono},
        {0x1000000, true, {"0"}, ColourDepth::kMono},
        {8, false, {"false", "truecolor"}, ColourDepth::kMono},
        {256, false, {""}, ColourDepth::k256},
        // COLORTERM=truecolor or 24bit: 24-bit colours whatever the
        // description says; any other value changes nothing.
        {8, false, {nullptr, "truecolor", "xterm"}, ColourDepth::kDirect},
        {256, false, {nullptr, "24bit", "xterm-256color"}, ColourDepth::kDirect},
        {0, false, {nullptr, "truecolor", "vt100"}, ColourDepth::kDirect},
        {8, false, {nullptr, "yes", "xterm"}, ColourDepth::k8},
        {8, false, {nullptr, "gnome-terminal", "xterm"}, ColourDepth::k8},
        {8, false, {nullptr, "", "xterm"}, ColourDepth::k8},
        // Inside GNU screen, 256 colours at most; tmux (TERM screen without
        // STY, or its own TERM inside screen) takes 24-bit colours.
        {8, false, {nullptr, "truecolor", "screen", kSty}, ColourDepth::k256},
        {256, false, {nullptr, "truecolor", "screen-256color", kSty}, ColourDepth::k256},
        {8, false, {nullptr, nullptr, "screen", kSty}, ColourDepth::k8},
        {8, false, {nullptr, "truecolor", "screen"}, ColourDepth::kDirect},
        {256, false, {nullptr, "truecolor", "tmux-256color", kSty}, ColourDepth::kDirect},
    };
    for (const Case& c : cases) {
        const ColourEnvironment& e = c.environment;
        SCOPED_TRACE(testing::Message()
                     << c.colours << (c.rgb ? " rgb" : "")
                     << " NO_COLOR=" << (e.noColour ? e.noColour : "(unset)")
                     << " COLORTERM=" << (e.colourTerm ? e.colourTerm : "(unset)") << " TERM="
                     << (e.term ? e.term : "(unset)") << (e.screenSession ? " STY" : ""));
        EXPECT_EQ(DepthOf(c.colours, c.rgb, c.environment), c.depth);
    }
}

// Each PC colour as a foreground, at the depths that show it as it is.
TEST(TerminalColours, EveryPcColourHasItsOwnTerminalColour) {
    struct Case {
        uint8_t pc;
        int basic16;  // curses number on a 16-colour terminal
        int fixed256;
        int rgb;
    } cases[] = {
        {kBlack, COLOR_BLACK, 16, 0x000008},
        {kBlue, COLOR_BLUE, 19, 0x0000AA},
        {kGreen, COLOR_GREEN, 34, 0x00AA00},
        {kCyan, COLOR_CYAN, 37, 0x00AAAA},
        {kRed, COLOR_RED, 124, 0xAA0000},
        {kMagenta, COLOR_MAGENTA, 127, 0xAA00AA},
        {kBrown, COLOR_YELLOW, 130, 0xAA5500},
        {kLightGrey, COLOR_WHITE, 248, 0xAAAAAA},
        {kDarkGrey, 8 + COLOR_BLACK, 240, 0x555555},
        {kLightBlue, 8 + COLOR_BLUE, 63, 0x5555FF},
        {kLightGreen, 8 + COLOR_GREEN, 83, 0x55FF55},
        {kLightCyan, 8 + COLOR_CYAN, 87, 0x55FFFF},
        {kLightRed, 8 + COLOR_RED, 203, 0xFF5555},
        {kLightMagenta, 8 + COLOR_MAGENTA, 207, 0xFF55FF},
        {kYellow, 8 + COLOR_YELLOW, 227, 0xFFFF55},
        {kWhite, 8 + COLOR_WHITE, 231, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "PC colour " << int{c.pc});
        const Ink ink16 = BasicInkOf(c.pc, kBlack, ColourDepth::k16);
        EXPECT_EQ(ink16.fg, c.basic16);
        EXPECT_FALSE(ink16.bold);
        EXPECT_EQ(InkOf(c.pc, kBlack, ColourDepth::k256).fg, c.fixed256);
        EXPECT_EQ(InkOf(c.pc, kBlack, ColourDepth::kDirect).fg, c.rgb);
        if (c.pc < 8) {
            EXPECT_EQ(BasicInkOf(kWhite, c.pc, ColourDepth::k16).bg, c.basic16);
            EXPECT_EQ(InkOf(kWhite, c.pc, ColourDepth::k256).bg, c.fixed256);
            EXPECT_EQ(InkOf(kWhite, c.pc, ColourDepth::kDirect).bg, c.rgb);
        }
    }
}

// Every pair the game shows, as it goes out where the user's theme decides the
// colours. The PC's white on light grey (1.3:1 at best on xterm's palette,
// 1:1 where bold does not brighten) and on cyan or green, and the bright
// colours on blue of GNOME Terminal and Konsole, would be all but invisible:
// that text turns black, or white.
struct GamePair {
    uint8_t fg, bg;
    Ink ink8, ink16;
};
constexpr int kW = COLOR_WHITE, kB = COLOR_BLACK;
const GamePair kGamePairs[] = {
    // text and frames on the page
    {kWhite, kBlue, {kW, COLOR_BLUE, true, false}, {8 + kW, COLOR_BLUE, false, false}},
    // banner and key hints; panel headings; set title and verdict headings
    {kYellow, kBlue, {kW, COLOR_BLUE, true, false}, {8 + kW, COLOR_BLUE, false, false}},
    {kLightGreen, kBlue, {kW, COLOR_BLUE, true, false}, {8 + kW, COLOR_BLUE, false, false}},
    {kLightCyan, kBlue, {kW, COLOR_BLUE, true, false}, {8 + kW, COLOR_BLUE, false, false}},
    // menu highlight, verdict marks, the boxes of name, question and rating
    {kWhite, kCyan, {kB, COLOR_CYAN, false, false}, {kB, COLOR_CYAN, false, false}},
    {kWhite, kGreen, {kB, COLOR_GREEN, false, false}, {kB, COLOR_GREEN, false, false}},
    {kWhite, kLightGrey, {kB, kW, false, false}, {kB, kW, false, false}},
    // the boxes' shadows (full blocks), and the about box
    {kBlack, kLightGrey, {kB, kW, false, false}, {kB, kW, false, false}},
    {kBlack, kBrown, {kB, COLOR_YELLOW, false, false}, {kB, COLOR_YELLOW, false, false}},
};

void ExpectInk(const Ink& ink, const Ink& expected) {
    EXPECT_EQ(ink.fg, expected.fg);
    EXPECT_EQ(ink.bg, expected.bg);
    EXPECT_EQ(ink.bold, expected.bold);
    EXPECT_EQ(ink.reverse, expected.reverse);
}

TEST(TerminalColours, ThemedColoursKeepTheGamesTextsLegible) {
    for (const GamePair& pair : kGamePairs) {
        SCOPED_TRACE(testing::Message() << int{pair.fg} << " on " << int{pair.bg});
        ExpectInk(InkOf(pair.fg, pair.bg, ColourDepth::k8), pair.ink8);
        ExpectInk(InkOf(pair.fg, pair.bg, ColourDepth::k16), pair.ink16);
    }
}

// The pairs above are every pair the game shows, and each of them keeps the
// contrast it needs on every common palette, whichever way bold shows.
TEST(TerminalColours, EveryPairTheGameShowsIsLegibleOnEveryPalette) {
    const std::vector<ShownPair> shown = PairsOfEveryScreen();
    EXPECT_EQ(shown.size(), std::size(kGamePairs));
    for (const ShownPair& pair : shown) {
        SCOPED_TRACE(testing::Message()
                     << int{pair.fg} << " on " << int{pair.bg} << " (" << pair.where << ")");
        EXPECT_TRUE(std::any_of(
            std::begin(kGamePairs), std::end(kGamePairs),
            [&](const GamePair& known) { return known.fg == pair.fg && known.bg == pair.bg; }));
        const double needed = NeededContrast(pair.fg, pair.bg);
        for (const ColourDepth depth : {ColourDepth::k8, ColourDepth::k16}) {
            const Ink ink = InkOf(pair.fg, pair.bg, depth);
            for (const Palette& palette : kTerminalPalettes)
                EXPECT_GE(LeastContrast(ink.fg, ink.bg, ink.bold, palette), needed)
                    << palette.name << ", " << (depth == ColourDepth::k8 ? 8 : 16) << " colours";
        }
    }
}

// A pair goes out in its basic colours where they are legible on every
// palette, and otherwise in white or black, keeping light text light and dark
// text dark where that is legible.
TEST(TerminalColours, OnlyIllegibleTextChangesColour) {
    struct Case {
        uint8_t fg, bg;
        ColourDepth depth;
        Ink ink;
    } cases[] = {
        {kLightGreen, kBlack, ColourDepth::k8, {COLOR_GREEN, kB, true, false}},
        {kGreen, kLightGrey, ColourDepth::k8, {COLOR_GREEN, kW, false, false}},
        {kYellow, kBlack, ColourDepth::k16, {8 + COLOR_YELLOW, kB, false, false}},
        // GNOME Terminal's red without bold brightening: 2.9:1 on its black.
        {kLightRed, kBlack, ColourDepth::k8, {kW, kB, true, false}},
        // Konsole's blue: 2.97:1 on its white.
        {kBlue, kLightGrey, ColourDepth::k8, {kB, kW, false, false}},
        {kLightBlue, kBlue, ColourDepth::k16, {8 + kW, COLOR_BLUE, false, false}},
        // Hidden text stays hidden.
        {kBlue, kBlue, ColourDepth::k8, {COLOR_BLUE, COLOR_BLUE, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int{c.fg} << " on " << int{c.bg} << ", depth "
                                        << static_cast<int>(c.depth));
        ExpectInk(InkOf(c.fg, c.bg, c.depth), c.ink);
    }
}

// With 8 colours bright foregrounds are bold; without colours, attributes
// must keep the blue page, the cyan highlight and bright text apart.
TEST(TerminalColours, FewColoursFallBackOnAttributes) {
    struct Case {
        uint8_t fg, bg;
        ColourDepth depth;
        Ink ink;
    } cases[] = {
        {kYellow, kBlue, ColourDepth::k8, {COLOR_YELLOW, COLOR_BLUE, true, false}},
        {kBrown, kBlue, ColourDepth::k8, {COLOR_YELLOW, COLOR_BLUE, false, false}},
        {kWhite, kBlue, ColourDepth::kMono, {-1, -1, true, false}},
        {kWhite, kCyan, ColourDepth::kMono, {-1, -1, true, true}},
        {kWhite, kGreen, ColourDepth::kMono, {-1, -1, true, true}},
        {kBlack, kBlue, ColourDepth::kMono, {-1, -1, false, false}},
        {kBlack, kLightGrey, ColourDepth::kMono, {-1, -1, false, true}},
        {kLightGrey, kBlack, ColourDepth::kMono, {-1, -1, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int{c.fg} << " on " << int{c.bg} << ", depth "
                                        << static_cast<int>(c.depth));
        ExpectInk(BasicInkOf(c.fg, c.bg, c.depth), c.ink);
        if (c.depth == ColourDepth::kMono) ExpectInk(InkOf(c.fg, c.bg, c.depth), c.ink);
    }
}

TEST(TerminalGlyphs, CharactersByLocale) {
    struct Case {
        uint8_t code;
        bool utf8;
        OutputGlyph glyph;
    } cases[] = {
        {'A', true, {U'A', 0, false}},      {205, true, {U'\u2550', 0, false}},
        {219, true, {U'\u2588', 0, false}}, {248, true, {U'\u00B0', 0, false}},
        {0, true, {U' ', 0, false}},        {'A', false, {U'A', 0, false}},
        {179, false, {U' ', 'x', false}},   {186, false, {U' ', 'x', false}},
        {196, false, {U' ', 'q', false}},   {205, false, {U' ', 'q', false}},
        {201, false, {U' ', 'l', false}},   {187, false, {U' ', 'k', false}},
        {200, false, {U' ', 'm', false}},   {188, false, {U' ', 'j', false}},
        {218, false, {U' ', 'l', false}},   {217, false, {U' ', 'j', false}},
        {248, false, {U' ', 'f', false}},   {219, false, {U' ', 0, true}},
        {130, false, {U'e', 0, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "code " << int{c.code} << (c.utf8 ? " utf-8" : " ascii"));
        const OutputGlyph glyph =
            OutputGlyphOf(Cell{c.code, kWhite, kBlue}, c.utf8, ColourDepth::k256);
        EXPECT_EQ(glyph.ch, c.glyph.ch);
        EXPECT_EQ(glyph.acs, c.glyph.acs);
        EXPECT_EQ(glyph.reverse, c.glyph.reverse);
    }
}

// A box's shadow (black full blocks) is a solid block in colour. Without
// colours a block would match either the page (normal video) or the box
// (reverse video) on any theme; a half-tone stands apart from both.
TEST(TerminalGlyphs, ShadowsAreHalfTonesWithoutColours) {
    struct Case {
        ColourDepth depth;
        bool utf8;
        OutputGlyph glyph;
    } cases[] = {
        {ColourDepth::k8, true, {U'\u2588', 0, false}},
        {ColourDepth::k8, false, {U' ', 0, true}},
        {ColourDepth::kMono, true, {U'\u2592', 0, false}},
        {ColourDepth::kMono, false, {U' ', 'a', false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "depth " << static_cast<int>(c.depth) << (c.utf8 ? " utf-8" : " ascii"));
        const OutputGlyph glyph = OutputGlyphOf(Cell{219, kBlack, kLightGrey}, c.utf8, c.depth);
        EXPECT_EQ(glyph.ch, c.glyph.ch);
        EXPECT_EQ(glyph.acs, c.glyph.acs);
        EXPECT_EQ(glyph.reverse, c.glyph.reverse);
    }
}

// Text written in its own background colour hides what stood there (the
// unlit cells of block letters are full blocks, blue on blue).
TEST(TerminalGlyphs, HiddenTextGoesOutAsBlanks) {
    for (bool utf8 : {true, false}) {
        const OutputGlyph glyph = OutputGlyphOf(Cell{219, kBlue, kBlue}, utf8, ColourDepth::kMono);
        EXPECT_EQ(glyph.ch, U' ');
        EXPECT_EQ(glyph.acs, 0);
        EXPECT_FALSE(glyph.reverse);
    }
}

TEST(TerminalGlyphs, NoCodeSendsAControlCharacter) {
    for (bool utf8 : {true, false}) {
        for (int code = 0; code < 256; ++code) {
            SCOPED_TRACE(testing::Message() << "code " << code << (utf8 ? " utf-8" : " ascii"));
            const OutputGlyph glyph = OutputGlyphOf(
                Cell{static_cast<uint8_t>(code), kWhite, kBlack}, utf8, ColourDepth::kMono);
            EXPECT_FALSE(glyph.ch < 0x20 || (glyph.ch >= 0x7F && glyph.ch < 0xA0));
            if (!utf8) {
                EXPECT_LT(glyph.ch, 0x7Fu);
            }
        }
    }
}

TEST(TerminalKeys, LibraryKeyCodesDecodeToDosKeys) {
    struct Case {
        int keyCode;
        bool hasKey;
        Key key;
    } cases[] = {
        {KEY_UP, true, {kScanUp, true}},
        {KEY_DOWN, true, {kScanDown, true}},
        {KEY_LEFT, true, {kScanLeft, true}},
        {KEY_RIGHT, true, {kScanRight, true}},
        {KEY_HOME, true, {kScanHome, true}},
        {KEY_END, true, {kScanEnd, true}},
        {KEY_PPAGE, true, {kScanPgUp, true}},
        {KEY_NPAGE, true, {kScanPgDn, true}},
        {KEY_IC, true, {kScanInsert, true}},
        {KEY_DC, true, {kScanDelete, true}},
        {KEY_F(1), true, {kScanF1, true}},
        {KEY_F(5), true, {kScanF5, true}},
        {KEY_F(10), true, {kScanF10, true}},
        {KEY_F(11), true, {kScanF11, true}},
        {KEY_F(12), true, {kScanF12, true}},
        {KEY_BACKSPACE, true, {8, false}},
        {KEY_ENTER, true, {13, false}},
        {KEY_F(13), false, {}},
        {KEY_BTAB, false, {}},
        {KEY_MOUSE, false, {}},
        {KEY_RESIZE, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key code " << c.keyCode);
        const int32_t unit = UnitOfLibraryKey(c.keyCode);
        const Decoded decoded = DecodeKey(std::span<const int32_t>(&unit, 1), false);
        EXPECT_EQ(decoded.consumed, 1);
        EXPECT_EQ(decoded.hasKey, c.hasKey);
        if (c.hasKey) {
            EXPECT_EQ(decoded.key.code, c.key.code);
            EXPECT_EQ(decoded.key.extended, c.key.extended);
        }
    }
}
