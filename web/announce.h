// What the page's live region reads out to screen-reader users when the
// screen changes: the lines of the screen that matter (the highlighted menu
// entry, the dialogs with the question, the verdict with its correction, the
// score and its comment, the key hints), read off the screen's own text.
#pragma once

#include <cstdint>
#include <string>

#include "console/console.h"

namespace globika::web {

using ScreenCells = console::Cell[console::kScreenHeight][console::kScreenWidth];

// The lines that appeared or changed from `before` to `now`, in reading
// order, one per '\n'-separated line; empty when nothing worth reading did.
// `cursorX`, `cursorY` (1-based) is where the cursor now stands: a single
// character echoed beside it is never read.
std::string AnnouncementOf(const ScreenCells& before, const ScreenCells& now, int cursorX,
                           int cursorY);

}  // namespace globika::web
