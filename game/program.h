// The run: start-up, the menu cycle and the way out.
#pragma once

#include "console/console.h"
#include "game/flow.h"

// The text mode in force when the run began, given back at the end.
extern TextMode savedMode;

// The whole run; the result is the process's exit code: 0 when the player
// leaves, 203 when the question table cannot be had at start.
int RunProgram();

// One pass of the menu cycle: a freshly seeded generator, the main screen and
// the continent menu. Returns how the pass ended: Restart or Quit.
Flow Restart();

// Releases the question table and gives the terminal back as it was found,
// cleared in light grey on black. Returns the exit code, 0.
int QuitProgram();
