#include "console/charset.h"

namespace globika::console {

// The table is console/cp437.txt, which the build turns into this body.
const char32_t kCp437ToUnicode[256] = {
#include "console/cp437_table.inc"
};

// clang-format off
// Stand-ins for 0x00-0x1F, then for 0x7F-0xFF.
static const char kLowStandIns[] = " @@****o*o*o!!**><|!PS_|^v><L-^v";
static const char kHighStandIns[] =
    "?"                  // 0x7F
    "CueaaaaceeeiiiAA"   // 0x80
    "EaAooouuyOUcLYPf"   // 0x90
    "aiounNao?--?" "?!<>"   // 0xA0
    "###|++++++|+++++"   // 0xB0
    "++++-++++++++=++"   // 0xC0
    "+++++++++++#####"   // 0xD0
    "aBGpSsutFOOd8fen"   // 0xE0
    "=+><||/~o..vn2# ";  // 0xF0
static_assert(sizeof kHighStandIns == 0x81 + 1);
// clang-format on
static_assert(sizeof kLowStandIns == 0x20 + 1);

// Code 0 is left out: it shows as a blank only so that it is never sent, and
// the blank itself is code 32.
int UnicodeToCp437(char32_t c) {
    for (int code = 1; code < 256; ++code)
        if (kCp437ToUnicode[code] == c) return code;
    return -1;
}

char Cp437AsciiStandIn(uint8_t code) {
    if (code < 0x20) return kLowStandIns[code];
    if (code < 0x7F) return static_cast<char>(code);
    return kHighStandIns[code - 0x7F];
}

}  // namespace globika::console
