// The main screen and the continent menu.
#pragma once

#include <cstdint>

#include "game/flow.h"
#include "game/state.h"

namespace globika::game {

// The blue page in its double frame: banner, headings, notes, the continent
// list and the key hints.
void DrawMainScreen(uint8_t bannerColour);
// The word GLOBIKA in block letters on rows 2-8.
void DrawBanner(uint16_t pauseMs, uint8_t onColour, uint8_t offColour);

// Runs the menu from `entry`, label 1 at (x,y), until the player chooses:
// Enter loads the highlighted set into `game` and plays it, F5 shows the about
// box, ESC ends the run. Returns how the pass ended.
Flow RunContinentMenu(GameState& game, uint8_t entry, uint8_t x, uint8_t y);

}  // namespace globika::game
