// Code page 437: the characters the screens draw, the way back from Unicode,
// and the ASCII stand-ins for terminals that cannot show the rest.
#include <gtest/gtest.h>

#include "console/charset.h"

using namespace globika::console;

namespace {

struct Entry {
    int code;
    char32_t unicode;
    char standIn;
};

// Every character outside ASCII that the screens draw: box lines, the full
// block of the shadows and the degree sign of the dotted columns.
const Entry kDrawn[] = {
    {179, U'│', '|'}, {186, U'║', '|'}, {191, U'┐', '+'}, {192, U'└', '+'}, {196, U'─', '-'},
    {205, U'═', '='}, {217, U'┘', '+'}, {218, U'┌', '+'}, {187, U'╗', '+'}, {188, U'╝', '+'},
    {200, U'╚', '+'}, {201, U'╔', '+'}, {219, U'█', '#'}, {248, U'°', 'o'},
};

TEST(Cp437, TheDrawnCharactersMapBothWays) {
    for (const Entry& e : kDrawn) {
        SCOPED_TRACE(e.code);
        EXPECT_EQ(kCp437ToUnicode[e.code], e.unicode);
        EXPECT_EQ(UnicodeToCp437(e.unicode), e.code);
        EXPECT_EQ(Cp437AsciiStandIn(static_cast<uint8_t>(e.code)), e.standIn);
    }
}

// Code 0 shows as a blank like code 32, so the blank maps back to 32.
TEST(Cp437, UnicodeToCp437IsTheTablesInverse) {
    for (int code = 1; code < 256; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(UnicodeToCp437(kCp437ToUnicode[code]), code);
    }
    EXPECT_EQ(UnicodeToCp437(U' '), 32);
    EXPECT_EQ(UnicodeToCp437(U'ł'), -1);
    EXPECT_EQ(UnicodeToCp437(U'\0'), -1);
    EXPECT_EQ(UnicodeToCp437(U'\x1b'), -1);
}

TEST(Cp437, StandInsArePrintableAscii) {
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        const char c = Cp437AsciiStandIn(static_cast<uint8_t>(code));
        EXPECT_GE(c, 32);
        EXPECT_LE(c, 126);
        if (code >= 32 && code <= 126) {
            EXPECT_EQ(c, code);
        }
    }
}

}  // namespace
