/*
 * Runs the program on one game state and returns its exit code.
 */
#include "game/program.h"
#include "web/backend.h"

int main() {
    globika::game::GameState game;
    return globika::web::ShowProgramEnd(globika::game::RunProgram(game));
}
