// The quiz: the game screen, the name dialog and 23 questions.
#pragma once

#include <string_view>

#include "game/flow.h"
#include "game/state.h"

namespace globika::game {

// Plays one game of the set loaded last into `game.questions` and ends on the
// rating screen; the name dialog sets `game.playerName` and the look of
// `game.dialogSpec`. Returns how the player left: Restart (F5) or Quit (ESC).
Flow PlayGame(GameState& game);

// The frames, headers, rule and name hint of the game screen, with the set's
// title on the top edge, a blank either side of it.
void DrawGameScreen(std::string_view setTitle);

}  // namespace globika::game
