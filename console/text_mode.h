// Text modes, which the console switches between and a backend carries out.
#pragma once

#include <cstdint>

namespace globika::console {

// A text mode. 3 is 80x25 in 16 colours: the program's own full screen.
// kUserTerminal is the terminal as the user had it before the program began.
using TextMode = uint16_t;
constexpr TextMode kColour80 = 3;
constexpr TextMode kUserTerminal = 0xFFFF;

}  // namespace globika::console
