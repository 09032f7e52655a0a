#include "game/program.h"

int main() {
    GameState game;
    return RunProgram(game);
}
