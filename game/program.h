// The run: start-up, the menu cycle and the way out.
#pragma once

#include "game/flow.h"
#include "game/state.h"

// The whole run, with `game` as its state from start to end; the caller
// hands in a fresh one. The result is the process's exit code: 0 when the
// player leaves, 203 when the question table cannot be had at start.
int RunProgram(GameState& game);

// One pass of the menu cycle: a freshly seeded generator, the main screen and
// the continent menu. Returns how the pass ended: Restart or Quit.
Flow Restart(GameState& game);

// Releases the question table and gives the terminal back as it was found,
// cleared in light grey on black. Returns the exit code, 0.
int QuitProgram(GameState& game);
