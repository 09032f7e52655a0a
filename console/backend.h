// What a backend gives the console layer. Exactly one backend is linked into a
// program: the terminal one into the game, the headless one into the tests.
// Both read the screen to show from `console::state` (console/console.h).
#pragma once

#include <cstdint>

#include "console/text_mode.h"

namespace globika::console {

// One key as the console hands it on: a character code, or an extended key's
// scan code.
struct Key {
    uint8_t code = 0;
    bool extended = false;
};

// Checks that the program can run and brings the backend up.
void BackendStart();
// Switches between the program's own 80x25 screen (kColour80) and the
// terminal as the user had it (any other mode).
void BackendSetMode(TextMode mode);
// Shows the screen as it stands, then waits for one key.
Key BackendReadKey();
// Shows the screen as it stands, then waits `ms` milliseconds while the
// speaker sounds what BackendTone last set.
void BackendPause(uint16_t ms);
// Sets the speaker: a steady tone of `hz`, or silence for 0.
void BackendTone(uint16_t hz);
// Nanoseconds since the epoch, to seed the random generator.
uint64_t BackendTimeOfDayNs();

}  // namespace globika::console
