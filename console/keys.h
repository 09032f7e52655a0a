// Key decoding: from what the terminal hands over to the keys the console
// gives the program.
//
// The terminal reader produces a stream of input units. A unit is either a
// typed character (its Unicode code point) or a key that the terminal library
// has already recognised from the terminal's description (kKeyUnit plus the
// key, see KeyUnit). DecodeKey turns the front of the stream into at most one
// key. It knows the escape sequences that terminal descriptions often lack
// and drops every other sequence whole, so that only a lone ESC gives ESC.
#pragma once

#include <cstdint>
#include <span>

#include "console/backend.h"
#include "console/console.h"

namespace globika::console {

constexpr int32_t kKeyUnit = 0x200000;
// A key the terminal recognised but which means nothing to the program.
constexpr int32_t kIgnoredKeyUnit = 0x300000;

// The unit for a key the terminal library recognised.
constexpr int32_t KeyUnit(Key key) {
    return kKeyUnit | (key.extended ? 0x100 : 0) | key.code;
}

// The unit for a character the terminal library read as typed, or 0 (none)
// for a value beyond Unicode: the library decodes the old five- and six-byte
// UTF-8 forms to such values, which would otherwise pass for recognised keys.
constexpr int32_t TypedUnit(uint32_t character) {
    return character <= 0x10FFFF ? static_cast<int32_t>(character) : 0;
}

struct Decoded {
    int consumed = 0;  // units used; 0 = more units are needed to decide
    bool hasKey = false;
    Key key;
};

// Decodes the key at the front of `units`. `complete` tells that no further
// unit will arrive soon (the reader waited long enough, or holds as many
// units as it can), so a partial sequence is settled: a lone ESC is ESC, a
// cut-off sequence is dropped. Without it, an unfinished sequence is waited
// for to its final unit however long it runs, so that none of it is typed.
// With `complete`, at least one unit is always consumed when any is given.
Decoded DecodeKey(std::span<const int32_t> units, bool complete);

// The code page 437 code of a typed Unicode character, or -1 when the
// character cannot be typed into the program. Printable ASCII maps to itself;
// other characters map only to the codes 128-255 that show them.
int TypedCharToCp437(int32_t codePoint);

}  // namespace globika::console
