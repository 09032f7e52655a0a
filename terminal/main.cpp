// The terminal program. --version and --help answer on standard output and
// end at once, before the terminal is touched, so that scripts and packaging
// tools can ask what this is without a terminal; any other argument is
// ignored and the game starts.
#include <cstdio>
#include <cstring>

#include "game/program.h"

namespace globika::terminal {

namespace {

constexpr char kUsage[] =
    "Usage: globika [--help | --version]\n"
    "A quiz on the capital cities of the world, played with the keyboard in\n"
    "this terminal (80x25 or larger); Esc leaves it.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the name and version and exit\n"
    "\n"
    "The manual page tells the rest: man 6 globika\n";

// Exit status 0 once the text is all out; a full disk or a closed pipe is
// worth telling the caller.
int Print(const char* text) {
    return std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

}  // namespace globika::terminal

int main(int argc, char** argv) {
    using namespace globika::terminal;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) return Print("globika " GLOBIKA_VERSION "\n");
        if (std::strcmp(argv[i], "--help") == 0) return Print(kUsage);
    }
    globika::game::GameState game;
    return globika::game::RunProgram(game);
}
