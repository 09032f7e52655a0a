#include "game/program.h"
#include "web/backend.h"

int main() {
    return ShowProgramEnd(RunProgram());
}
