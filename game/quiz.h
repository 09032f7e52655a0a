// The quiz: the game screen, the name dialog and 23 questions.
#pragma once

#include <cstdint>

#include "console/bounded_text.h"
#include "game/flow.h"
#include "screenkit/windows.h"

// The player's first name, as typed in the name dialog (at most 20 characters).
extern BoundedText<20> playerName;
// The one window description shared by the name box, the game box and the
// rating box; the name dialog sets its colours, the others only its title.
extern WindowSpec dialogSpec;

// Plays one game of the set loaded last and ends on the rating screen.
// Returns how the player left: Restart (F5) or Quit (ESC).
Flow PlayGame();

void DrawGameScreen();
void AskPlayerName();
uint8_t PickQuestion();
void ShowQuestion(uint8_t row);
// Kind 1 stacks "Dobrze" in the left column, kind 2 " Zle  " in the right;
// `count` is that kind's count so far, 1 to 23.
void MarkResult(uint8_t kind, uint8_t count);
