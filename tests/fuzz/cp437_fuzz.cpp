// Fuzz target: typed text from the terminal to code page 437. The input is
// what a terminal in a UTF-8 locale sends. It is decoded to characters as
// the terminal library does (with mbrtowc, which also takes the old five-
// and six-byte forms to values beyond Unicode), the characters become units
// through TypedUnit, units of 0 are left out as the reader leaves them out,
// and the units go through the key decoder, all of them one chunk.
//
// Invariants, for every unit c: TypedCharToCp437(c) is -1, 32-126 or
// 128-255; it is c itself for 32-126, and for 128-255 the code whose
// character kCp437ToUnicode gives as c; it is -1 exactly when c is neither
// printable ASCII nor the character of a code 128-255. A unit that is not
// ESC and not a control decodes, alone, to that code as a plain key, or to
// no key for -1: typed text never gives an extended key.
#include <clocale>
#include <cstdint>
#include <cwchar>
#include <vector>

#include "console/charset.h"
#include "console/keys.h"
#include "tests/fuzz/fuzz_support.h"

using namespace globika::console;
using namespace globika::tests;

namespace {

// The code 128-255 that shows `c`, or -1.
int HighCodeShowing(int32_t c) {
    for (int code = 128; code < 256; ++code)
        if (static_cast<int32_t>(kCp437ToUnicode[code]) == c) return code;
    return -1;
}

void CheckCodePoint(int32_t c) {
    const int code = TypedCharToCp437(c);
    FUZZ_CHECK(code == -1 || (code >= 32 && code <= 126) || (code >= 128 && code <= 255),
               "U+%04X gave %d", static_cast<unsigned>(c), code);
    if (c >= 32 && c <= 126) {
        FUZZ_CHECK(code == c, "ASCII %d gave %d", static_cast<int>(c), code);
    } else {
        FUZZ_CHECK(code == HighCodeShowing(c), "U+%04X gave %d, shown by %d",
                   static_cast<unsigned>(c), code, HighCodeShowing(c));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FUZZ_CHECK(std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr, "no C.UTF-8 locale");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::vector<int32_t> units;
    std::mbstate_t state{};
    std::size_t at = 0;
    while (at < size) {
        wchar_t c;
        const std::size_t length =
            std::mbrtowc(&c, reinterpret_cast<const char*>(data + at), size - at, &state);
        if (length == static_cast<std::size_t>(-1) || length == static_cast<std::size_t>(-2)) {
            // A broken or cut-off sequence: the byte is skipped.
            state = std::mbstate_t{};
            ++at;
            continue;
        }
        at += length == 0 ? 1 : length;
        const int32_t unit = TypedUnit(static_cast<uint32_t>(c));
        if (unit != 0) units.push_back(unit);
    }
    for (int32_t c : units)
        CheckCodePoint(c);

    std::size_t next = 0;
    while (next < units.size()) {
        const std::span<const int32_t> rest = std::span<const int32_t>(units).subspan(next);
        const Decoded d = DecodeKey(rest, true);
        FUZZ_CHECK(d.consumed >= 1 && static_cast<std::size_t>(d.consumed) <= rest.size(),
                   "consumed %d of %zu", d.consumed, rest.size());
        const int32_t c = rest[0];
        if (c >= 32 && c != 127) {
            const int code = TypedCharToCp437(c);
            FUZZ_CHECK(d.consumed == 1, "U+%04X took %d units", static_cast<unsigned>(c),
                       d.consumed);
            FUZZ_CHECK(d.hasKey == (code >= 0), "U+%04X %s a key", static_cast<unsigned>(c),
                       d.hasKey ? "gave" : "lost");
            if (d.hasKey)
                FUZZ_CHECK(!d.key.extended && d.key.code == code, "U+%04X gave key %d",
                           static_cast<unsigned>(c), d.key.code);
        }
        next += static_cast<std::size_t>(d.consumed);
    }
    return 0;
}
