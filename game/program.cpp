#include "game/program.h"

#include <cstdio>

#include "console/console.h"
#include "game/flow.h"
#include "game/layout.h"
#include "game/main_screen.h"
#include "questions/continents.h"

namespace globika::game {

using namespace globika::console;

namespace {

// One pass of the menu cycle; returns how it ended: Restart or Quit.
Flow Restart(GameState& game) {
    Reseed();
    SetBackground(kBlue);
    ClearWindow();
    DrawMainScreen(kYellow);
    return RunContinentMenu(game, 1, kMenuLabels.x1, kMenuLabels.y1);
}

// Releases the question table and gives the terminal back as it was found.
int QuitProgram(GameState& game) {
    questions::ReleaseQuestionTable(game.questions);
    SetTextMode(game.savedMode);
    SetBackground(kBlack);
    SetTextColour(kLightGrey);
    ClearWindow();
    return 0;
}

}  // namespace

int RunProgram(GameState& game) {
    ConsoleStart();
    game.savedMode = LastMode();
    SetTextMode(kColour80);
    if (questions::TakeQuestionTable(game.questions) == nullptr) {
        SetTextMode(game.savedMode);
        std::fputs("globika: za malo pamieci na tablice pytan (blad 203)\n", stderr);
        return 203;
    }
    while (Restart(game) == Flow::Restart) {
    }
    return QuitProgram(game);
}

}  // namespace globika::game
