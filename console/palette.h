// The sixteen PC text colours as the VGA shows them, as 0xRRGGBB, in the PC's
// order: indexed by the colours of console.h, kBlack to kWhite. The browser
// paints with them; the terminal backend sends them to terminals that take
// RGB values and weighs contrast by them.
#pragma once

#include <cstdint>

namespace globika::console {

inline constexpr uint32_t kVgaRgb[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

}  // namespace globika::console
