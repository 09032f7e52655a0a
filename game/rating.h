// The rating screen that closes a game.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/flow.h"
#include "screenkit/windows.h"

namespace globika::game {

// Replaces the game box by the rating box, in the look of `dialogSpec` under
// the title "Ocena": the score, with the verb's form taken from the last
// letter of `playerName`, and a comment. Waits for ESC (Quit) or F5 (Restart).
Flow ShowRating(screenkit::WindowSpec& dialogSpec, std::string_view playerName, uint8_t score);

}  // namespace globika::game
