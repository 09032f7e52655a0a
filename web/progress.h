// Whether a game is in progress, told from the screen the page is handed, so
// that the page can ask before a reload or a closed tab loses it. This is the
// one place where the page's side reads the game's screens for its own use.
#pragma once

#include "web/announce.h"

namespace globika::web {

// True from the name dialog until the rating box opens: while the game screen
// shows its two columns of marks, headed "Dobrze" and " Zle ", and no rating
// box with its title "Ocena".
bool GameInProgress(const ScreenCells& cells);

}  // namespace globika::web
