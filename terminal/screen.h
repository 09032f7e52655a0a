// The screen half of the terminal backend: mirrors `console::state.cells` and the
// cursor onto the terminal, sending only what changed since the last time it
// was shown.
#pragma once

#include "terminal/maps.h"

namespace globika::terminal {

// Sets how cells go out; called once the terminal library is up.
void ScreenBegin(ColourDepth depth, bool utf8);
// Forgets what the terminal shows, so that the next ScreenShow repaints every
// cell of a cleared terminal (after a resize or a resume).
void ScreenForget();
// Gives the terminal its own colours and attributes back and clears the
// program's screen away, before the terminal goes back to the user.
void ScreenLeave();
// The terminal holds the whole 80x25 screen.
bool ScreenFits();
// Brings the terminal up to date with the console, or, when it is too small,
// shows what size it needs.
void ScreenShow();

}  // namespace globika::terminal
