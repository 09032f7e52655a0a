#include "game/program.h"

#include <cstdio>

#include "game/main_screen.h"
#include "questions/continents.h"

TextMode savedMode = kUserTerminal;

int RunProgram() {
    ConsoleStart();
    savedMode = LastMode();
    SetTextMode(kColour80);
    if (TakeQuestionTable() == nullptr) {
        SetTextMode(savedMode);
        std::fputs("globika: za malo pamieci na tablice pytan (blad 203)\n", stderr);
        return 203;
    }
    while (Restart() == Flow::Restart) {
    }
    return QuitProgram();
}

Flow Restart() {
    Reseed();
    SetBackground(1);
    ClearWindow();
    DrawMainScreen(14);
    return RunContinentMenu(1, 5, 14);
}

int QuitProgram() {
    ReleaseQuestionTable();
    SetTextMode(savedMode);
    SetBackground(0);
    SetTextColour(7);
    ClearWindow();
    return 0;
}
