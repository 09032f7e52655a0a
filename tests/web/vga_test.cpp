// Painting cells as VGA pixels: glyph dots in the text colour, the ninth
// column, the colours' bytes, and repainting only what changed.
#include "web/vga.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace globika::console;
using namespace globika::web;

namespace {

// Every glyph is one dot in the eighth column of each row but the last, whose
// dots are all off; glyph 'A' has dots in its first and eighth columns.
struct TestFont {
    VgaFont glyphs{};
    TestFont() {
        for (auto& glyph : glyphs)
            for (int r = 0; r < 15; ++r)
                glyph[r] = 0x01;
        for (int r = 0; r < 16; ++r)
            glyphs[uint8_t{'A'}][r] = 0x81;
    }
};

const uint32_t kSentinel = 0x12345678;

std::unique_ptr<VgaFrame> SentinelFrame() {
    auto frame = std::make_unique<VgaFrame>();
    for (auto& row : frame->pixels)
        for (uint32_t& pixel : row)
            pixel = kSentinel;
    return frame;
}

TEST(Vga, PixelsHoldRedGreenBlueAlphaBytes) {
    const uint32_t yellow = VgaPixel(kYellow);
    uint8_t bytes[4];
    std::memcpy(bytes, &yellow, sizeof bytes);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFF);
    EXPECT_EQ(bytes[2], 0x55);
    EXPECT_EQ(bytes[3], 0xFF);
    const uint32_t brown = VgaPixel(kBrown);
    std::memcpy(bytes, &brown, sizeof bytes);
    EXPECT_EQ(bytes[0], 0xAA);
    EXPECT_EQ(bytes[1], 0x55);
    EXPECT_EQ(bytes[2], 0x00);
}

TEST(Vga, ACellIsNineBySixteenDotsInItsColours) {
    static const TestFont font;
    auto frame = SentinelFrame();
    PaintCell(*frame, 2, 3, Cell{'A', kYellow, kBlue}, font.glyphs);
    const uint32_t ink = VgaPixel(kYellow), paper = VgaPixel(kBlue);
    for (int r = 0; r < 16; ++r) {
        const uint32_t* row = &frame->pixels[3 * 16 + r][2 * 9];
        SCOPED_TRACE(r);
        EXPECT_EQ(row[-1], kSentinel);
        EXPECT_EQ(row[0], ink);
        for (int c = 1; c < 7; ++c)
            EXPECT_EQ(row[c], paper);
        EXPECT_EQ(row[7], ink);
        EXPECT_EQ(row[8], paper);
        EXPECT_EQ(row[9], kSentinel);
    }
    EXPECT_EQ(frame->pixels[3 * 16 - 1][2 * 9], kSentinel);
    EXPECT_EQ(frame->pixels[4 * 16][2 * 9], kSentinel);
}

TEST(Vga, OnlyLineCharactersCarryTheirEighthColumnIntoTheNinth) {
    static const TestFont font;
    struct NinthCase {
        uint8_t code;
        bool joins;
    };
    const NinthCase cases[] = {
        {'A', false}, {179, false}, {186, false}, {191, false}, {192, true},
        {196, true},  {205, true},  {219, true},  {223, true},  {224, false},
    };
    const uint32_t ink = VgaPixel(kWhite), paper = VgaPixel(kBlue);
    for (const NinthCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        auto frame = SentinelFrame();
        PaintCell(*frame, 79, 24, Cell{c.code, kWhite, kBlue}, font.glyphs);
        EXPECT_EQ(frame->pixels[24 * 16][79 * 9 + 7], ink);
        EXPECT_EQ(frame->pixels[24 * 16][79 * 9 + 8], c.joins ? ink : paper);
        // Where the eighth column is off, so is the ninth.
        EXPECT_EQ(frame->pixels[24 * 16 + 15][79 * 9 + 8], paper);
    }
}

TEST(Vga, OnlyChangedCellsArePaintedAndTheirRectangleGiven) {
    static const TestFont font;
    static Cell shown[kScreenHeight][kScreenWidth], now[kScreenHeight][kScreenWidth];
    auto frame = SentinelFrame();
    EXPECT_EQ(PaintChanges(*frame, shown, now, font.glyphs).w, 0);
    EXPECT_EQ(frame->pixels[0][0], kSentinel);

    now[2][5] = Cell{'A', kWhite, kBlue};
    now[4][7].bg = kRed;  // a change of colour alone counts
    const PixelRect rect = PaintChanges(*frame, shown, now, font.glyphs);
    EXPECT_EQ(rect.x, 5 * 9);
    EXPECT_EQ(rect.y, 2 * 16);
    EXPECT_EQ(rect.w, 3 * 9);
    EXPECT_EQ(rect.h, 3 * 16);
    EXPECT_EQ(frame->pixels[2 * 16][5 * 9], VgaPixel(kWhite));
    EXPECT_EQ(frame->pixels[4 * 16 + 15][7 * 9], VgaPixel(kRed));
    EXPECT_EQ(frame->pixels[3 * 16][6 * 9], kSentinel);  // inside the rectangle, unchanged
    EXPECT_EQ(shown[2][5].ch, 'A');
    EXPECT_EQ(shown[4][7].bg, kRed);

    EXPECT_EQ(PaintChanges(*frame, shown, now, font.glyphs).w, 0);
}

}  // namespace
