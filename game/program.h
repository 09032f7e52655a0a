// The run: start-up, the menu cycle and the way out.
#pragma once

#include "game/state.h"

namespace globika::game {

// The whole run, with `game` as its state from start to end; the caller
// hands in a fresh one. Each pass of the menu cycle starts from a freshly
// seeded generator and a new main screen, and ends in another pass (F5) or in
// the way out (ESC), which gives the terminal back as it was found, cleared
// in light grey on black. The result is the process's exit code: 0 when the
// player leaves, 203 when the question table cannot be had at start.
int RunProgram(GameState& game);

}  // namespace globika::game
