// The bytes that bring a terminal from what it shows to the program's next
// screen, sending only the cells that look different: the output half of the
// terminal backend, apart from the terminal library so that it can be checked
// against a model terminal.
//
// The terminal's own sequences come in a TerminalCodes, taken from its
// description; the encoder keeps a copy of the cells the terminal shows, and
// the terminal's colours, attributes and cursor as its last output left them,
// so that an update sends a colour only where it changes and moves the cursor
// only over cells it need not write.
#pragma once

#include <string>

#include "console/console.h"

// One cell as the terminal is to show it.
struct OutputCell {
    char32_t ch = U' ';  // Unicode; with `acs`, a character of the line-drawing set
    int fg = -1;         // terminal colour numbers; -1 for the terminal's own
    int bg = -1;
    bool bold = false;
    bool reverse = false;
    bool acs = false;
};

// A terminal's sequences; a null string is one the terminal lacks. The
// parameterised ones are filled in by `expand`, which appends the capability
// with its parameters (rows and columns from 0) to `out`.
struct TerminalCodes {
    void (*expand)(std::string& out, const char* capability, int a, int b) = nullptr;
    const char* moveTo = nullptr;      // cup: row, column
    const char* column = nullptr;      // hpa: column
    const char* forward = nullptr;     // cuf: count
    const char* foreground = nullptr;  // setaf: colour
    const char* background = nullptr;  // setab: colour
    const char* repeat = nullptr;      // rep: character, count
    // Fixed sequences, sent as they are.
    const char* clear = nullptr;   // clears the screen, cursor home
    const char* normal = nullptr;  // sgr0: no attributes, the terminal's colours
    const char* bold = nullptr;
    const char* reverse = nullptr;
    const char* acsOn = nullptr;       // smacs
    const char* acsOff = nullptr;      // rmacs
    const char* marginsOff = nullptr;  // rmam: no wrap at the right margin
    const char* marginsOn = nullptr;   // smam
    const char* carriageReturn = nullptr;
    bool clearsInColour = false;  // bce: erasing fills with the current background
    bool autoMargin = false;      // am: writing the last column wraps
    bool wrapDeferred = false;    // xenl: ... only when the next character comes
    bool utf8 = false;            // characters go out as UTF-8, else as bytes below 128
};

struct TerminalOutput {
    TerminalCodes codes;
    OutputCell shown[kScreenHeight][kScreenWidth];
    bool shownKnown = false;  // `shown` is what the terminal shows
    OutputCell pen;           // the colours and attributes in force
    bool penKnown = false;
    int row = 0;  // the cursor, from 0
    int column = 0;
    bool cursorKnown = false;
};

// The terminal's screen, pen and cursor are no longer known (after a resize, a
// resume or other output): the next frame clears and draws every cell.
void OutputForget(TerminalOutput& output);
// Appends the bytes that make the terminal show `cells`, with the cursor at
// `cursorRow`, `cursorColumn` (from 0).
void OutputFrame(TerminalOutput& output, const OutputCell (&cells)[kScreenHeight][kScreenWidth],
                 int cursorRow, int cursorColumn, std::string& bytes);
// Appends what gives the terminal back its normal attributes and colours, as
// other output expects to find them.
void OutputRelease(TerminalOutput& output, std::string& bytes);
