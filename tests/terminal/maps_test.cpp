// The terminal backend's tables: colours at each depth, the character sent
// for each code page 437 code, and the keys behind curses' key codes.
#include <gtest/gtest.h>

#define NCURSES_NOMACROS
#include <curses.h>

#include "console/keys.h"
#include "terminal/maps.h"

TEST(TerminalColours, DepthFollowsTheColourCount) {
    struct Case {
        int colours;
        bool rgb;
        const char* noColour;  // the NO_COLOR variable
        ColourDepth depth;
    } cases[] = {
        {0, false, nullptr, ColourDepth::kMono},
        {2, false, nullptr, ColourDepth::kMono},
        {8, false, nullptr, ColourDepth::k8},
        {16, false, nullptr, ColourDepth::k16},
        {88, false, nullptr, ColourDepth::k16},
        {256, false, nullptr, ColourDepth::k256},
        {0x1000000, true, nullptr, ColourDepth::kDirect},
        {0x1000000, false, nullptr, ColourDepth::k256},
        // Any non-empty value asks for no colours, even one that reads as "no".
        {256, false, "1", ColourDepth::kMono},
        {0x1000000, true, "0", ColourDepth::kMono},
        {8, false, "false", ColourDepth::kMono},
        {256, false, "", ColourDepth::k256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.colours << (c.rgb ? " rgb" : "")
                                        << " NO_COLOR=" << (c.noColour ? c.noColour : "(unset)"));
        EXPECT_EQ(DepthOf(c.colours, c.rgb, c.noColour), c.depth);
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
        const Ink ink16 = InkOf(c.pc, kBlack, ColourDepth::k16);
        EXPECT_EQ(ink16.fg, c.basic16);
        EXPECT_FALSE(ink16.bold);
        EXPECT_EQ(InkOf(c.pc, kBlack, ColourDepth::k256).fg, c.fixed256);
        EXPECT_EQ(InkOf(c.pc, kBlack, ColourDepth::kDirect).fg, c.rgb);
        if (c.pc < 8) {
            EXPECT_EQ(InkOf(kWhite, c.pc, ColourDepth::k16).bg, c.basic16);
            EXPECT_EQ(InkOf(kWhite, c.pc, ColourDepth::k256).bg, c.fixed256);
            EXPECT_EQ(InkOf(kWhite, c.pc, ColourDepth::kDirect).bg, c.rgb);
        }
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
        {kLightRed, kCyan, ColourDepth::k8, {COLOR_RED, COLOR_CYAN, true, false}},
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
        const Ink ink = InkOf(c.fg, c.bg, c.depth);
        EXPECT_EQ(ink.fg, c.ink.fg);
        EXPECT_EQ(ink.bg, c.ink.bg);
        EXPECT_EQ(ink.bold, c.ink.bold);
        EXPECT_EQ(ink.reverse, c.ink.reverse);
    }
}

TEST(TerminalGlyphs, CharactersByLocale) {
    struct Case {
        uint8_t code;
        bool utf8;
        Glyph glyph;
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
        const Glyph glyph = GlyphOf(Cell{c.code, kWhite, kBlue}, c.utf8);
        EXPECT_EQ(glyph.ch, c.glyph.ch);
        EXPECT_EQ(glyph.acs, c.glyph.acs);
        EXPECT_EQ(glyph.reverse, c.glyph.reverse);
    }
}

// Text written in its own background colour hides what stood there (the
// unlit cells of block letters are full blocks, blue on blue).
TEST(TerminalGlyphs, HiddenTextGoesOutAsBlanks) {
    for (bool utf8 : {true, false}) {
        const Glyph glyph = GlyphOf(Cell{219, kBlue, kBlue}, utf8);
        EXPECT_EQ(glyph.ch, U' ');
        EXPECT_EQ(glyph.acs, 0);
        EXPECT_FALSE(glyph.reverse);
    }
}

TEST(TerminalGlyphs, NoCodeSendsAControlCharacter) {
    for (bool utf8 : {true, false}) {
        for (int code = 0; code < 256; ++code) {
            SCOPED_TRACE(testing::Message() << "code " << code << (utf8 ? " utf-8" : " ascii"));
            const Glyph glyph = GlyphOf(Cell{static_cast<uint8_t>(code), kWhite, kBlack}, utf8);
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
