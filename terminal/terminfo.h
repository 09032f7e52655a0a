// The encoder's view of a terminal, taken from its terminfo description (the
// entry that newterm or setupterm has made current), and the console's cells
// as that terminal is to show them.
#pragma once

#include "terminal/encoder.h"
#include "terminal/maps.h"

namespace globika::terminal {

// What one terminal, in one locale, can show of a cell.
struct CellForms {
    ColourDepth depth = ColourDepth::kMono;
    bool utf8 = false;
    // The terminal's byte for each VT100 line-drawing letter; 0 where it has none.
    char lineDrawing[128] = {};
    uint8_t attributes = 0;  // the attributes (kCellAttributes) the terminal can show
};

// A capability of the current terminal without its padding, which terminal
// emulators do not need; empty where the terminal lacks it.
std::string TerminfoString(const char* name);
// Whether colours at `depth` can be sent to the current terminal: its entry
// describes them, or an installed entry has them in the common forms.
bool TerminfoShowsDepth(ColourDepth depth);
// The sequences of the current terminal; at mono depth no colour is sent.
TerminalCodes TerminfoCodes(ColourDepth depth, bool utf8);
CellForms TerminfoCellForms(ColourDepth depth, bool utf8);
// A console cell as the terminal is to show it.
OutputCell OutputCellOf(console::Cell cell, const CellForms& forms);

}  // namespace globika::terminal
