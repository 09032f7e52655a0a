// The least number of bytes that could bring a terminal from one screen to
// the next: the yardstick beside the bytes the program really sent.
//
// The least encoding writes the cells that look different, row by row from
// the top and left to right in each row, with only three kinds of output:
// printable characters (their UTF-8 bytes), cursor moves (the shortest of
// CUP, CHA, VPA, CR and the relative CUU/CUD/CUF/CUB, with defaults left
// out), and SGR sequences (the shortest that gives the next cell its colours
// and attributes, whether by changing only what differs or by a reset to 0
// followed by what is needed). It may write unchanged cells again where that
// is cheaper than moving past them, and it ends with the cursor where the
// program leaves it. A cell looks the same when it has the same character and
// colours; a blank's text colour and boldness do not show, and a reversed
// cell counts by the colours it shows. Sequences that erase or repeat (ED,
// EL, ECH, REP) are left out, since not every terminal has them: a program
// that uses them can come in under this yardstick.
#pragma once

#include "bench/pty_bench/screen_cells.h"

namespace globika::bench {

// The SGR state of the terminal.
struct Pen {
    Colour fg;
    Colour bg;
    bool bold = false;
    bool reverse = false;
};

// The least bytes from `before` to `after` (with the cursor where `before`
// has it and the terminal's pen at `pen`); `pen` becomes the pen that
// encoding leaves, for the next update.
long LeastBytes(const ModelScreen& before, const ModelScreen& after, Pen& pen);

}  // namespace globika::bench
