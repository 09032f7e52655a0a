// How a screen of the game hands control back: the run goes on, a new pass of
// the menu cycle begins (F5), or the run ends (ESC). The screens return it up
// to the menu cycle, so a restart never nests one pass inside another.
#pragma once

#include <cstdint>

namespace globika::game {

enum class Flow : uint8_t { Go, Restart, Quit };

}  // namespace globika::game
