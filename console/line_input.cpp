// Line input with echo, in the manner of the DOS console: characters are
// written at the cursor by the usual output rules (so a long line wraps and
// scrolls within the window), Backspace and Ctrl+S take back the last
// character, ESC and Ctrl+A the whole line, and Ctrl+D and Ctrl+F copy one or
// all further characters of the line entered before.
#include "console/console.h"

namespace globika::console {

namespace {

enum : uint8_t {
    kCtrlA = 1,
    kCtrlD = 4,
    kCtrlF = 6,
    kCtrlS = 19,
};

// One cell back, but never left of the window.
void StepBack() {
    if (state.cursorX > state.window.x1) --state.cursorX;
}

void EraseLast(BoundedText<126>& line) {
    if (line.empty()) return;
    line.pop_back();
    StepBack();
    PutChar(' ');
    StepBack();
}

void Add(BoundedText<126>& line, uint8_t ch) {
    if (line.full()) return;
    line.push_back(static_cast<char>(ch));
    PutChar(ch);
}

}  // namespace

void ReadLineIntoRaw(char* s, uint8_t* length, int n) {
    BoundedText<126> line;
    for (;;) {
        uint8_t code = ReadKeyCode();
        if (code == kKeyExtended) {
            ReadKeyCode();  // an extended key does nothing here
            continue;
        }
        if (code == kKeyEnter) break;
        if (code == kKeyBackspace || code == kCtrlS) {
            EraseLast(line);
        } else if (code == kKeyEscape || code == kCtrlA) {
            while (!line.empty())
                EraseLast(line);
        } else if (code == kCtrlD) {
            if (line.size() < state.previousLine.size())
                Add(line, static_cast<uint8_t>(state.previousLine.chars[line.size()]));
        } else if (code == kCtrlF) {
            while (!line.full() && line.size() < state.previousLine.size())
                Add(line, static_cast<uint8_t>(state.previousLine.chars[line.size()]));
        } else if (code >= 32) {
            Add(line, code);
        }
    }
    PutNewLine();
    state.previousLine = line;
    std::size_t keep = n < 0 ? 0 : static_cast<std::size_t>(n);
    if (keep > line.size()) keep = line.size();
    for (std::size_t i = 0; i < keep; ++i)
        s[i] = line.chars[i];
    *length = static_cast<uint8_t>(keep);
}

}  // namespace globika::console
