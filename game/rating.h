// The rating screen that closes a game.
#pragma once

#include <cstdint>

#include "game/flow.h"

// Shows the score with a comment in the rating box and waits for ESC (Quit)
// or F5 (Restart).
Flow ShowRating(uint8_t score);
