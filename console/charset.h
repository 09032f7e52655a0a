// Code page 437: the character set of the screen grid.
#pragma once

#include <cstdint>

namespace globika::console {

// The Unicode character that each code page 437 code shows. Codes 0-31 and
// 127 show their graphic forms (code 0 a blank), so no control character ever
// reaches a terminal.
extern const char32_t kCp437ToUnicode[256];

// The code page 437 code of a Unicode character, or -1 when it has none.
int UnicodeToCp437(char32_t c);

// A printable ASCII stand-in for a code page 437 code, for terminals that
// cannot show it: letters lose their accents, box lines become + - |, and
// anything else becomes a similar sign or '?'.
char Cp437AsciiStandIn(uint8_t code);

}  // namespace globika::console
