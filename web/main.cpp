#include "game/program.h"
#include "web/backend.h"

int main() {
    GameState game;
    return globika::web::ShowProgramEnd(RunProgram(game));
}
