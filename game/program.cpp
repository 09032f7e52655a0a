#include "game/program.h"

#include <cstdio>

#include "console/console.h"
#include "game/layout.h"
#include "game/main_screen.h"
#include "questions/continents.h"

int RunProgram(GameState& game) {
    ConsoleStart();
    game.savedMode = LastMode();
    SetTextMode(kColour80);
    if (TakeQuestionTable(game.questions) == nullptr) {
        SetTextMode(game.savedMode);
        std::fputs("globika: za malo pamieci na tablice pytan (blad 203)\n", stderr);
        return 203;
    }
    while (Restart(game) == Flow::Restart) {
    }
    return QuitProgram(game);
}

Flow Restart(GameState& game) {
    Reseed();
    SetBackground(kBlue);
    ClearWindow();
    DrawMainScreen(kYellow);
    return RunContinentMenu(game, 1, kMenuLabels.x1, kMenuLabels.y1);
}

int QuitProgram(GameState& game) {
    ReleaseQuestionTable(game.questions);
    SetTextMode(game.savedMode);
    SetBackground(kBlack);
    SetTextColour(kLightGrey);
    ClearWindow();
    return 0;
}
