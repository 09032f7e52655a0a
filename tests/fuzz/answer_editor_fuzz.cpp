// Fuzz target: the answer editor with any keys, at any place, with any
// maximum, in any window. The headless console hands the keys over one at a
// time, so the screen and cursor are checked before every key; when an edit
// ends (Enter, ESC or F5) and keys are left, the next edit begins at the same
// place; Enter ends the last one.
//
// Input: x1 y1 x2 y2 (SetWindow; values the console refuses leave the whole
// screen), x y (the field's place in the window), the maximum (16 bits,
// big-endian, signed), the colour, the background in force, then the keys: a
// byte each, 0 followed by a scan code for an extended key.
//
// Invariants: the cursor stays in the window; no cell changes outside the
// field, which is the row y of the window from column x on, as many cells as
// the maximum and no further than the window's last column; the text handed
// back holds at most the maximum of characters, all of them IsAnswerChar,
// and is empty after ESC or F5; on Enter the field shows the text in the
// colour given, with the cursor after it; a maximum above 80 reads no key
// and draws nothing.
#include <cstdint>
#include <cstring>

#include "console/console.h"
#include "game/answer_editor.h"
#include "headless/headless.h"
#include "tests/fuzz/fuzz_support.h"

using namespace globika;
using namespace globika::console;
using namespace globika::game;
using namespace globika::headless;
using namespace globika::tests;

namespace {

Screen screenBefore;

// The field in absolute cells: a part of the row `y` of the window from
// column `x` on.
CellRect FieldOf(int x, int y, int maxLength) {
    const Window& w = console::state.window;
    CellRect field{w.x1 + x - 1, w.y1 + y - 1, w.x1 + x - 1 + maxLength - 1, w.y1 + y - 1};
    if (field.x2 > w.x2) field.x2 = w.x2;
    if (x < 1 || y < 1 || field.y1 > w.y2) field.x2 = field.x1 - 1;
    return field;
}

void CheckScreenAndCursor(const CellRect& field) {
    const Window& w = console::state.window;
    FUZZ_CHECK(console::state.cursorX >= w.x1 && console::state.cursorX <= w.x2 &&
                   console::state.cursorY >= w.y1 && console::state.cursorY <= w.y2,
               "cursor at %d,%d outside %d,%d-%d,%d", console::state.cursorX,
               console::state.cursorY, w.x1, w.y1, w.x2, w.y2);
    const Spot changed = ChangedOutside(screenBefore, field);
    FUZZ_CHECK(changed.x == 0, "cell %d,%d outside the field (row %d, columns %d-%d) was written",
               changed.x, changed.y, field.y1, field.x1, field.x2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzInput in{data, size};
    HeadlessReset();
    MarkScreen();
    const int x1 = TakeByte(in), y1 = TakeByte(in), x2 = TakeByte(in), y2 = TakeByte(in);
    SetWindow(x1, y1, x2, y2);
    const uint8_t x = TakeByte(in), y = TakeByte(in);
    const int16_t maxLength = static_cast<int16_t>(TakeNumber(in, 2));
    const uint8_t colour = TakeByte(in);
    SetBackground(TakeByte(in));
    std::memcpy(screenBefore, console::state.cells, sizeof screenBefore);
    const CellRect field = FieldOf(x, y, maxLength);

    HeadlessWhenKeysRunOut([&] {
        CheckScreenAndCursor(field);
        PressNextKey(in);
    });
    do {
        const uint64_t waitsBefore = HeadlessWaits();
        const Answer answer = EditAnswer(x, y, maxLength, colour);
        CheckScreenAndCursor(field);
        if (maxLength > 80) {
            FUZZ_CHECK(HeadlessWaits() == waitsBefore, "a maximum of %d read keys", maxLength);
            FUZZ_CHECK(std::memcmp(console::state.cells, screenBefore, sizeof screenBefore) == 0,
                       "a maximum of %d drew", maxLength);
            break;
        }
        const int length = static_cast<int>(answer.text.size());
        FUZZ_CHECK(length <= (maxLength < 0 ? 0 : maxLength), "%d characters with a maximum of %d",
                   length, maxLength);
        if (answer.flow != Flow::Go) {
            FUZZ_CHECK(length == 0, "text handed back after ESC or F5");
            continue;
        }
        for (int i = 0; i < length; ++i) {
            const uint8_t ch = static_cast<uint8_t>(answer.text.chars[i]);
            FUZZ_CHECK(IsAnswerChar(ch), "code %d in the answer", ch);
            const Cell& cell = console::state.cells[field.y1 - 1][field.x1 + i - 1];
            FUZZ_CHECK(
                cell.ch == ch && cell.fg == (colour & 15) && cell.bg == console::state.background,
                "the field shows %d in %d on %d where the answer has %d", cell.ch, cell.fg, cell.bg,
                ch);
        }
        // After the last character, unless that filled the window's row.
        if (field.x1 <= field.x2 && field.x1 + length - 1 < console::state.window.x2)
            FUZZ_CHECK(
                console::state.cursorX == field.x1 + length && console::state.cursorY == field.y1,
                "cursor at %d,%d after %d characters from %d,%d", console::state.cursorX,
                console::state.cursorY, length, field.x1, field.y1);
    } while (!AtEnd(in));
    HeadlessWhenKeysRunOut(nullptr);
    return 0;
}
