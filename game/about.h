// The about box: the credits, over the right-hand panel of the main screen.
#pragma once

#include <cstdint>

namespace globika::game {

// Shows the box with its top-left corner at (x,y), and its prompt in place of
// the main screen's key hints; waits for one key code, then wipes the box and
// hides the prompt, leaving blue on blue in force. The caller draws again
// what the box covered, and the key hints.
void ShowAbout(uint8_t x, uint8_t y);

}  // namespace globika::game
