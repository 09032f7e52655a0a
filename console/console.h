// The text console: an 80x25 screen of character cells in the 16 PC colours,
// the keyboard, the speaker, a millisecond clock and a random generator.
//
// The screen lives here as a grid of cells (code page 437 character, text
// colour, background). Output goes to the grid through a window, a cursor and
// the current colours, by the DOS text-mode rules: positions are column,row,
// 1-based, within the window; a character written in the window's last column
// moves the cursor to the next row, and one written in the bottom-right cell
// scrolls the window up. A backend (the real terminal, or a headless one for
// tests) shows the grid whenever the program waits, and supplies keys, time
// and sound. The code above this layer cannot tell the backends apart.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/bounded_text.h"
#include "console/text_mode.h"

namespace globika::console {

constexpr int kScreenWidth = 80;
constexpr int kScreenHeight = 25;

// Colours of the PC text palette.
enum : uint8_t {
    kBlack,
    kBlue,
    kGreen,
    kCyan,
    kRed,
    kMagenta,
    kBrown,
    kLightGrey,
    kDarkGrey,
    kLightBlue,
    kLightGreen,
    kLightCyan,
    kLightRed,
    kLightMagenta,
    kYellow,
    kWhite,
};

struct Cell {
    uint8_t ch = ' ';         // code page 437
    uint8_t fg = kLightGrey;  // 0-15
    uint8_t bg = kBlack;      // 0-7
};

// Window corners, absolute and 1-based.
struct Window {
    uint8_t x1 = 1, y1 = 1, x2 = kScreenWidth, y2 = kScreenHeight;
};

// Everything the console keeps. One instance, `state`, for the whole run.
struct Console {
    Cell cells[kScreenHeight][kScreenWidth];
    Window window;
    uint8_t cursorX = 1, cursorY = 1;  // absolute, 1-based
    uint8_t textColour = kLightGrey;
    uint8_t background = kBlack;
    TextMode mode = kUserTerminal;
    bool scanCodePending = false;  // ReadKeyCode owes the second code of a key
    uint8_t pendingScanCode = 0;
    BoundedText<126> previousLine;  // the template for Ctrl+D and Ctrl+F
    uint64_t randomState[2] = {1, 2};
};
extern Console state;

// Brings up the console layer: the backend checks its terminal and takes the
// text mode in force, which `LastMode` then reports.
void ConsoleStart();
// The text mode in force when the program began.
TextMode LastMode();

void SetTextMode(TextMode mode);
void SetTextColour(uint8_t colour);
void SetBackground(uint8_t colour);
void SetWindow(int x1, int y1, int x2, int y2);
void ClearWindow();
void MoveCursor(int x, int y);
void PutText(std::string_view s);
void PutChar(uint8_t ch);
void PutNumber(long n);
// Moves the cursor to the start of the next row, scrolling the window when
// the cursor stands on its last row.
void PutNewLine();

// Waits for a key. Gives its character code, or for an extended key 0 and,
// at the next call, its scan code.
uint8_t ReadKeyCode();

// Codes ReadKeyCode gives that the program compares: the 0 before an extended
// key's scan code, and the character codes of three keys.
enum : uint8_t {
    kKeyExtended = 0,
    kKeyBackspace = 8,
    kKeyEnter = 13,
    kKeyEscape = 27,
};

// Line input at the cursor with echo; `s` keeps the first `n` characters.
void ReadLineIntoRaw(char* s, uint8_t* length, int n);
template <std::size_t N>
void ReadLineInto(BoundedText<N>& s, int n) {
    ReadLineIntoRaw(s.chars, &s.length, n < static_cast<int>(N) ? n : static_cast<int>(N));
}

void StartTone(uint16_t hz);
void StopTone();
void Pause(uint16_t ms);

void Reseed();
// A uniform integer from 0 to n - 1; 0 when n is 0.
uint32_t RandomBelow(uint32_t n);

// Scan codes of the extended keys, as ReadKeyCode gives them after a 0.
enum : uint8_t {
    kScanF1 = 59,
    kScanF2 = 60,
    kScanF3 = 61,
    kScanF4 = 62,
    kScanF5 = 63,
    kScanF6 = 64,
    kScanF7 = 65,
    kScanF8 = 66,
    kScanF9 = 67,
    kScanF10 = 68,
    kScanHome = 71,
    kScanUp = 72,
    kScanPgUp = 73,
    kScanLeft = 75,
    kScanRight = 77,
    kScanEnd = 79,
    kScanDown = 80,
    kScanPgDn = 81,
    kScanInsert = 82,
    kScanDelete = 83,
    kScanF11 = 133,
    kScanF12 = 134,
};

}  // namespace globika::console
