// The main screen and the continent menu.
#pragma once

#include <cstdint>

#include "console/bounded_text.h"
#include "game/flow.h"

// The seven menu labels, in Continent order, each 21 characters long.
extern const BoundedText<255> continentLabels[7];

// The blue page in its double frame: banner, headings, notes, the continent
// list and the key hints.
void DrawMainScreen(uint8_t bannerColour);
// The divider between the two panels, both headings, and the two notes of the
// right-hand panel with the rule between them.
void DrawPanelDividerAndNotes();
// The word GLOBIKA in block letters on rows 2-8.
void DrawBanner(uint16_t pauseMs, uint8_t onColour, uint8_t offColour);
// The seven labels in white, label 1 at (x,y) and each next one a row lower.
void ListContinents(uint8_t x, uint8_t y);
// Label `entry` in white on blue (plain) or on cyan (highlighted).
void ShowMenuItem(uint8_t entry, uint8_t x, uint8_t y);
void ShowMenuCursor(uint8_t entry, uint8_t x, uint8_t y);

// Runs the menu from `entry` until the player chooses: Enter plays the
// highlighted set, F5 shows the about box, ESC ends the run. Returns how the
// pass ended.
Flow RunContinentMenu(uint8_t entry, uint8_t x, uint8_t y);
