// What a terminal shows, as the benchmarks read it back from their model of
// the terminal: 25 rows of 80 cells, each a character with its colours and
// attributes, and the cursor.
#pragma once

#include <cstdint>

namespace globika::bench {

constexpr int kRows = 25;
constexpr int kColumns = 80;

// A colour as the terminal was told it: its default, an index into its
// palette, or an RGB value.
struct Colour {
    enum Kind : uint8_t { kDefault, kIndexed, kRgb };
    Kind kind = kDefault;
    uint32_t value = 0;  // palette index, or 0xRRGGBB
};

inline bool operator==(Colour a, Colour b) {
    return a.kind == b.kind && (a.kind == Colour::kDefault || a.value == b.value);
}

struct ModelCell {
    char32_t ch = U' ';
    Colour fg;
    Colour bg;
    bool bold = false;
    bool reverse = false;
};

// Rows and columns count from 1.
struct ModelScreen {
    ModelCell cells[kRows][kColumns];
    int cursorRow = 1;
    int cursorColumn = 1;
};

}  // namespace globika::bench
