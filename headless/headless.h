// The headless backend, for tests: keys come from a script, time is virtual
// (a pause moves the clock on at once), and tones go to a log. The screen is
// read from `console::state.cells`.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "console/backend.h"

namespace globika::headless {

struct ToneEvent {
    uint64_t atMs;  // virtual time
    uint16_t hz;    // 0 = silence
};

// A fresh console: blank screen, default window and colours, the mode of a
// terminal just started, no keys, clock at 0, no tones, no hooks.
void HeadlessReset();

// Key script. Keys are taken in order by ReadKeyCode.
void HeadlessPress(uint8_t code);
void HeadlessPressExtended(uint8_t scanCode);
// Presses the keys of each character in turn.
void HeadlessType(std::string_view text);
// Keys still waiting in the script.
std::size_t HeadlessKeysLeft();

// Called when the program waits for a key and the script is empty; it may
// press more keys. When it presses none, the test has gone wrong: the run is
// aborted with a message.
void HeadlessWhenKeysRunOut(std::function<void()> hook);
// Called at every pause with its length, before the clock moves on.
void HeadlessWhenPausing(std::function<void(uint16_t ms)> hook);

uint64_t HeadlessNowMs();
// Sets what the clock of the day reads, which Reseed uses.
void HeadlessSetTimeOfDay(uint64_t ns);
const std::vector<ToneEvent>& HeadlessTones();
// How many times the program waited (for a key or a pause) so far.
uint64_t HeadlessWaits();

}  // namespace globika::headless
