// Fuzz target: any sequence of the console's output operations with any
// arguments.
//
// Input: operations one after another, each an operation byte (taken modulo
// 10) and its arguments:
//   0 SetWindow      four signed bytes x1 y1 x2 y2
//   1 MoveCursor     two signed bytes x y
//   2 PutChar        one byte
//   3 PutText        a length byte and that many bytes
//   4 PutNumber      eight bytes, big-endian, signed
//   5 PutNewLine
//   6 ClearWindow
//   7 SetTextColour  one byte
//   8 SetBackground  one byte
//   9 SetTextMode    two bytes, big-endian
//
// Invariants after every operation: the window is a rectangle on the screen
// (1 <= x1 <= x2 <= 80, 1 <= y1 <= y2 <= 25), the cursor is inside it, the
// colours are 0-15 and 0-7; no cell outside the window in force changes
// (outside the whole screen for SetTextMode, which clears it). At the end no
// cell holds a colour out of range. Writes past the screen grid are caught
// by the address sanitizer and, inside the console, by the window and cursor
// checks that such a write would break.
#include <cstdint>
#include <cstring>
#include <string>

#include "console/console.h"
#include "headless/headless.h"
#include "tests/fuzz/fuzz_support.h"

using namespace globika;
using namespace globika::console;
using namespace globika::headless;
using namespace globika::tests;

namespace {

Screen screenBefore;

void CheckConsole(const Window& writable) {
    const Window& w = console::state.window;
    FUZZ_CHECK(w.x1 >= 1 && w.x1 <= w.x2 && w.x2 <= kScreenWidth && w.y1 >= 1 && w.y1 <= w.y2 &&
                   w.y2 <= kScreenHeight,
               "window %d,%d-%d,%d", w.x1, w.y1, w.x2, w.y2);
    FUZZ_CHECK(console::state.cursorX >= w.x1 && console::state.cursorX <= w.x2 &&
                   console::state.cursorY >= w.y1 && console::state.cursorY <= w.y2,
               "cursor at %d,%d outside %d,%d-%d,%d", console::state.cursorX,
               console::state.cursorY, w.x1, w.y1, w.x2, w.y2);
    FUZZ_CHECK(console::state.textColour <= 15 && console::state.background <= 7,
               "colours %d on %d", console::state.textColour, console::state.background);
    const Spot changed =
        ChangedOutside(screenBefore, CellRect{writable.x1, writable.y1, writable.x2, writable.y2});
    FUZZ_CHECK(changed.x == 0, "cell %d,%d outside the window %d,%d-%d,%d was written", changed.x,
               changed.y, writable.x1, writable.y1, writable.x2, writable.y2);
}

// Cells take their colours from those in force, so this holds when every
// operation has kept those in range; it is checked once, at the end.
void CheckCellColours() {
    for (int y = 1; y <= kScreenHeight; ++y)
        for (int x = 1; x <= kScreenWidth; ++x) {
            const Cell& cell = console::state.cells[y - 1][x - 1];
            FUZZ_CHECK(cell.fg <= 15 && cell.bg <= 7, "cell %d,%d in %d on %d", x, y, cell.fg,
                       cell.bg);
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzInput in{data, size};
    HeadlessReset();
    MarkScreen();
    while (!AtEnd(in)) {
        std::memcpy(screenBefore, console::state.cells, sizeof screenBefore);
        Window writable = console::state.window;
        switch (TakeByte(in) % 10) {
            case 0: {
                const int x1 = static_cast<int8_t>(TakeByte(in));
                const int y1 = static_cast<int8_t>(TakeByte(in));
                const int x2 = static_cast<int8_t>(TakeByte(in));
                const int y2 = static_cast<int8_t>(TakeByte(in));
                SetWindow(x1, y1, x2, y2);
                break;
            }
            case 1: {
                const int x = static_cast<int8_t>(TakeByte(in));
                MoveCursor(x, static_cast<int8_t>(TakeByte(in)));
                break;
            }
            case 2:
                PutChar(TakeByte(in));
                break;
            case 3: {
                std::string text(TakeByte(in), '\0');
                for (char& c : text)
                    c = static_cast<char>(TakeByte(in));
                PutText(text);
                break;
            }
            case 4:
                PutNumber(static_cast<long>(TakeNumber(in, 8)));
                break;
            case 5:
                PutNewLine();
                break;
            case 6:
                ClearWindow();
                break;
            case 7:
                SetTextColour(TakeByte(in));
                break;
            case 8:
                SetBackground(TakeByte(in));
                break;
            case 9:
                SetTextMode(static_cast<TextMode>(TakeNumber(in, 2)));
                writable = Window{};
                break;
        }
        CheckConsole(writable);
    }
    CheckCellColours();
    return 0;
}
