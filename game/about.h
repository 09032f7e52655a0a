// The about box: the credits, over the right-hand panel of the main screen.
#pragma once

#include <cstdint>

// Shows the box with its top-left corner at (x,y), waits for one key code,
// then wipes the box and draws the covered part of the main screen again.
// Leaves blue on blue in force; the caller shows the key hints again.
void ShowAbout(uint8_t x, uint8_t y);
