// A tour of every screen of the game, played headless from start to end: the
// main screen with each menu entry highlighted, the about box, the name box
// while a name is typed, a question answered right, one answered wrong with
// its correction, the rating, and a restart. It gathers the colour pairs of
// every character the player is shown, at each wait for a key or a pause.
#pragma once

#include <cstdint>
#include <vector>

namespace globika::tests {

// A text colour on a background, as PC colours, and the screen where the tour
// first showed it.
struct ShownPair {
    uint8_t fg;
    uint8_t bg;
    const char* where;
};

// Every pair in which the game shows a visible character (not a blank, not in
// its own background colour), in the order the tour meets them.
std::vector<ShownPair> PairsOfEveryScreen();

}  // namespace globika::tests
