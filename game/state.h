// What the game keeps for the whole run, beyond any one pass of the menu
// cycle. RunProgram's caller owns it; RunProgram fills it and hands each
// screen the parts that screen uses.
#pragma once

#include "console/bounded_text.h"
#include "console/console.h"
#include "questions/continents.h"
#include "screenkit/windows.h"

namespace globika::game {

struct GameState {
    // The text mode in force when the run began, given back at the end.
    console::TextMode savedMode = console::kUserTerminal;
    // The question table and the set the menu loaded into it last.
    questions::QuestionBank questions;
    // The player's first name as typed in the name dialog, at most 20 characters.
    console::BoundedText<20> playerName;
    // The one look shared by the name box, the game box and the rating box:
    // the name dialog sets its colours and style, the others only its title.
    screenkit::WindowSpec dialogSpec;
};

}  // namespace globika::game
