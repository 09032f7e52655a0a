// What a screen reader gets from the screen: the lines the page's live region
// reads out when the screen changes (the highlighted menu entry with its place
// and note, the dialogs with the question, the verdict with its correction,
// the score and its comment, the key hints), and what the page's text field
// holds (the game's name or answer field), read off the screen's own text.
#pragma once

#include <cstdint>
#include <string>

#include "console/console.h"

namespace globika::web {

using ScreenCells = console::Cell[console::kScreenHeight][console::kScreenWidth];

// The lines that appeared or changed from `before` to `now`, with those they
// bring along, in reading order, one per '\n'-separated line; empty when
// nothing worth reading did.
// `cursorX`, `cursorY` (1-based) is where the cursor now stands: a single
// character echoed beside it is never read.
std::string AnnouncementOf(const ScreenCells& before, const ScreenCells& now, int cursorX,
                           int cursorY);
// What the game's field at the cursor (1-based) shows, in UTF-8: the name
// while the name box asks for it, the answer while a question waits for it;
// empty elsewhere.
std::string FieldText(const ScreenCells& cells, int cursorX, int cursorY);

}  // namespace globika::web
