// Fuzz target: line input with any keys, in any window, from any cursor
// position, into texts of three sizes with any limit. The headless console
// hands the keys over one at a time, so the screen and cursor are checked
// before every key; Enter ends a line and the next line reads on, so Ctrl+D
// and Ctrl+F copy from lines the input typed; Enter ends the last line.
//
// Input: x1 y1 x2 y2 (SetWindow; values the console refuses leave the whole
// screen), x y (MoveCursor in it), n (signed byte: the limit passed), s (the
// size of the text read into: 20, 126 or 255 by s mod 3), then the keys: a
// byte each, 0 followed by a scan code for an extended key.
//
// Invariants: the cursor stays in the window and no cell outside the window
// changes; the line kept holds at most 126 characters, all of them 32-255;
// the text stored is the line's first characters, at most n of them and at
// most its size.
#include <cstdint>
#include <cstring>

#include "console/console.h"
#include "headless/headless.h"
#include "tests/fuzz/fuzz_support.h"

using namespace globika;
using namespace globika::console;
using namespace globika::headless;
using namespace globika::tests;

namespace {

Screen screenBefore;

void CheckScreenAndCursor() {
    const Window& w = console::state.window;
    FUZZ_CHECK(console::state.cursorX >= w.x1 && console::state.cursorX <= w.x2 &&
                   console::state.cursorY >= w.y1 && console::state.cursorY <= w.y2,
               "cursor at %d,%d outside %d,%d-%d,%d", console::state.cursorX,
               console::state.cursorY, w.x1, w.y1, w.x2, w.y2);
    const Spot changed = ChangedOutside(screenBefore, CellRect{w.x1, w.y1, w.x2, w.y2});
    FUZZ_CHECK(changed.x == 0, "cell %d,%d outside the window %d,%d-%d,%d was written", changed.x,
               changed.y, w.x1, w.y1, w.x2, w.y2);
}

template <std::size_t N>
void ReadLines(FuzzInput& in, int n) {
    // Hands over the next key when asked, Enter once the input is used up.
    HeadlessWhenKeysRunOut([&in] {
        CheckScreenAndCursor();
        PressNextKey(in);
    });
    do {
        BoundedText<N> s;
        ReadLineInto(s, n);
        CheckScreenAndCursor();
        const BoundedText<126>& line = console::state.previousLine;
        for (std::size_t i = 0; i < line.size(); ++i)
            FUZZ_CHECK(static_cast<uint8_t>(line.chars[i]) >= 32, "control code %d kept at %zu",
                       static_cast<uint8_t>(line.chars[i]), i);
        std::size_t expected = n < 0 ? 0 : static_cast<std::size_t>(n);
        if (expected > N) expected = N;
        if (expected > line.size()) expected = line.size();
        FUZZ_CHECK(s.size() == expected, "stored %zu characters of %zu with n %d into %zu",
                   s.size(), line.size(), n, N);
        FUZZ_CHECK(s.view() == line.view().substr(0, expected), "stored text is not the line's");
    } while (!AtEnd(in));
    HeadlessWhenKeysRunOut(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzInput in{data, size};
    HeadlessReset();
    MarkScreen();
    const int x1 = TakeByte(in), y1 = TakeByte(in), x2 = TakeByte(in), y2 = TakeByte(in);
    SetWindow(x1, y1, x2, y2);
    const int x = TakeByte(in), y = TakeByte(in);
    MoveCursor(x, y);
    const int n = static_cast<int8_t>(TakeByte(in));
    const uint8_t textSize = TakeByte(in) % 3;
    std::memcpy(screenBefore, console::state.cells, sizeof screenBefore);
    if (textSize == 0)
        ReadLines<20>(in, n);
    else if (textSize == 1)
        ReadLines<126>(in, n);
    else
        ReadLines<255>(in, n);
    return 0;
}
