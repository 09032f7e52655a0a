// What the fuzz targets share: reading a fuzz input front to back, so that a
// seed written by hand reads in the order the target takes it; stopping the
// run with a message when an invariant fails; and a marked screen, on which
// any write shows.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/console.h"
#include "headless/headless.h"

namespace globika::tests {

struct FuzzInput {
    const uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
};

inline bool AtEnd(const FuzzInput& in) {
    return in.at >= in.size;
}

// The next byte; 0 once the input is used up.
inline uint8_t TakeByte(FuzzInput& in) {
    return AtEnd(in) ? 0 : in.data[in.at++];
}

// The next `count` bytes as a big-endian number.
inline uint64_t TakeNumber(FuzzInput& in, int count) {
    uint64_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | TakeByte(in);
    return value;
}

// Presses the next key the input holds: a byte, or 0 and a scan code for an
// extended key; Enter once the input is used up, so that a line or an answer
// always ends.
inline void PressNextKey(FuzzInput& in) {
    if (AtEnd(in)) {
        headless::HeadlessPress(13);
        return;
    }
    const uint8_t code = TakeByte(in);
    if (code == 0)
        headless::HeadlessPressExtended(TakeByte(in));
    else
        headless::HeadlessPress(code);
}

// A broken invariant: the message and an abort, which libFuzzer reports as a
// crash and saves the input for.
#define FUZZ_CHECK(condition, ...)                                                      \
    do {                                                                                \
        if (!(condition)) {                                                             \
            std::fprintf(stderr, "%s:%d: invariant failed: %s\n  ", __FILE__, __LINE__, \
                         #condition);                                                   \
            std::fprintf(stderr, __VA_ARGS__);                                          \
            std::fputc('\n', stderr);                                                   \
            std::abort();                                                               \
        }                                                                               \
    } while (false)

// Fills the screen with letters in changing colours, so that a write shows
// unless it puts back the very cell that was there.
inline void MarkScreen() {
    for (int y = 0; y < console::kScreenHeight; ++y)
        for (int x = 0; x < console::kScreenWidth; ++x)
            console::state.cells[y][x] =
                console::Cell{static_cast<uint8_t>('A' + (x + y) % 26),
                              static_cast<uint8_t>(1 + x % 15), static_cast<uint8_t>(y % 8)};
}

using Screen = console::Cell[console::kScreenHeight][console::kScreenWidth];

// A rectangle of cells, absolute and 1-based, corners included; empty when
// x2 < x1 or y2 < y1.
struct CellRect {
    int x1, y1, x2, y2;
};

struct Spot {
    int x = 0, y = 0;  // 0, 0 for none
};

// Whether columns x1 to x2 of row y are as they were in `before`.
inline bool SameCells(const Screen& before, int y, int x1, int x2) {
    return x2 < x1 ||
           std::memcmp(&before[y - 1][x1 - 1], &console::state.cells[y - 1][x1 - 1],
                       sizeof(console::Cell) * static_cast<std::size_t>(x2 - x1 + 1)) == 0;
}

// The first cell outside `area` that differs between `before` and the
// screen now. Whole runs of cells are compared, which keeps the check cheap
// enough to run at every key.
inline Spot ChangedOutside(const Screen& before, const CellRect& area) {
    const bool empty = area.x2 < area.x1 || area.y2 < area.y1;
    for (int y = 1; y <= console::kScreenHeight; ++y) {
        const bool throughArea = !empty && y >= area.y1 && y <= area.y2;
        const int left =
            throughArea ? std::min(area.x1 - 1, console::kScreenWidth) : console::kScreenWidth;
        const int right = throughArea ? std::max(area.x2 + 1, 1) : console::kScreenWidth + 1;
        if (SameCells(before, y, 1, left) && SameCells(before, y, right, console::kScreenWidth))
            continue;
        for (int x = 1; x <= console::kScreenWidth; ++x)
            if ((x <= left || x >= right) && !SameCells(before, y, x, x)) return Spot{x, y};
    }
    return Spot{};
}

}  // namespace globika::tests
