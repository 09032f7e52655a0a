#include "game/answer_editor.h"

#include "console/console.h"

namespace globika::game {

using namespace globika::console;

namespace {

struct Field {
    uint8_t row;
    uint8_t column;  // where the next character goes
    Answer answer;
};

void EraseLast(Field& field) {
    --field.column;
    MoveCursor(field.column, field.row);
    PutChar(' ');
    MoveCursor(field.column, field.row);
    field.answer.text.pop_back();
}

// How many cells the field at (x,y) of the window has: up to the window's
// last column, but short of its bottom-right cell, whose writing would scroll
// the window; none when (x,y) lies outside the window.
int FieldRoom(int x, int y) {
    const Window& w = console::state.window;
    const int width = w.x2 - w.x1 + 1, height = w.y2 - w.y1 + 1;
    if (x < 1 || y < 1 || x > width || y > height) return 0;
    return width - x + (y == height ? 0 : 1);
}

}  // namespace

bool IsAnswerChar(uint8_t code) {
    return (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') ||
           (code >= '0' && code <= '9') || code == ' ' || code == '-';
}

Answer EditAnswer(uint8_t x, uint8_t y, int16_t maxLength, uint8_t colour) {
    if (maxLength > kScreenWidth) return Answer{};
    // The field never leaves its row: a longer maximum counts only its cells.
    const int room = FieldRoom(x, y);
    if (maxLength > room) maxLength = static_cast<int16_t>(room);
    SetTextColour(colour);
    MoveCursor(x, y);
    Field field{y, x, Answer{}};
    BoundedText<255>& text = field.answer.text;
    for (;;) {
        uint8_t code = ReadKeyCode();
        if (code == kKeyEscape) return Answer{Flow::Quit, {}};
        if (code == kKeyExtended) {
            code = ReadKeyCode();
            if (code == kScanF5) return Answer{Flow::Restart, {}};
        } else if (code == kKeyBackspace) {
            if (!text.empty()) EraseLast(field);
        } else if (IsAnswerChar(code) && static_cast<int>(text.size()) < maxLength) {
            MoveCursor(field.column, y);
            PutChar(code);
            text.push_back(static_cast<char>(code));
            ++field.column;
        }
        if (code == kKeyEnter) return field.answer;
        if (static_cast<int>(text.size()) < maxLength) continue;
        // The field is full: only Backspace and Enter act.
        do
            code = ReadKeyCode();
        while (code != kKeyBackspace && code != kKeyEnter);
        if (code == kKeyEnter) return field.answer;
        if (!text.empty()) EraseLast(field);
    }
}

}  // namespace globika::game
