// The terminal backend's session with the terminal: start-up, the switch
// between the user's terminal and the program's screen, signals, and the
// way back on every exit. Keys are read in input.cpp, tones and
// pauses in sound.cpp, cells drawn in screen.cpp.
//
// The terminal is either in the user's state (their settings, main screen)
// or in the program's (alternate screen, no echo, no line editing, no flow
// control, keypad keys on). The handled signals stay blocked except while
// the program waits in ppoll, and their handlers only raise flags, which the
// waits then act on; a crash is the one case handled inside the handler, by
// writing a reset string made at start. Every way out goes through
// RestoreTerminal, which is safe to call twice.
#include <curses.h>
#include <langinfo.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/backend.h"
#include "terminal/audio.h"
#include "terminal/maps.h"
#include "terminal/screen.h"
#include "terminal/session.h"
#include "terminal/system.h"
#include "terminal/terminfo.h"

namespace globika::terminal {

namespace {

volatile sig_atomic_t resizePending = 0;
volatile sig_atomic_t suspendPending = 0;
volatile sig_atomic_t continuePending = 0;
volatile sig_atomic_t endSignal = 0;
volatile sig_atomic_t resetOnCrash = 0;  // the crash handler must leave the program's screen

// Bytes for the terminal, made from its description at start.
struct Sequence {
    char bytes[256];
    std::size_t length = 0;
};

// What the crash handler writes: attributes and colours back, the program's
// screen cleared (should the alternate screen not work), cursor and keypad
// back, out of the alternate screen (and the Linux console's bell back to
// normal).
Sequence crashReset;

void OnSignal(int sig) {
    if (sig == SIGWINCH)
        resizePending = 1;
    else if (sig == SIGTSTP)
        suspendPending = 1;
    else if (sig == SIGCONT)
        continuePending = 1;
    else
        endSignal = sig;
}

void OnCrash(int sig) {
    // The last thing the process does: should the write fail, nothing is left to try.
    if (resetOnCrash) WriteIgnoringFailure(STDOUT_FILENO, crashReset.bytes, crashReset.length);
    if (session.haveTermios) tcsetattr(STDIN_FILENO, TCSANOW, &session.savedTermios);
    // The handler was reset on entry, so the signal raised again ends the
    // process once this handler returns.
    raise(sig);
}

void AppendText(Sequence& sequence, const char* text) {
    for (const char* p = text; *p != '\0' && sequence.length < sizeof sequence.bytes; ++p)
        sequence.bytes[sequence.length++] = *p;
}

// Appends a string capability (without its padding, which a signal handler
// could not time).
void AppendCapability(Sequence& sequence, const char* name) {
    AppendText(sequence, TerminfoString(name).c_str());
}

constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Installs the handlers and blocks the handled signals. A signal that the
// program was started with ignored (nohup, a background job) stays ignored.
void InstallSignals() {
    sigset_t handled;
    sigemptyset(&handled);
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigfillset(&action.sa_mask);
    auto install = [&](int sig) {
        struct sigaction old {};
        sigaction(sig, nullptr, &old);
        if (old.sa_handler == SIG_IGN) return;
        sigaction(sig, &action, nullptr);
        sigaddset(&handled, sig);
    };
    for (int sig : kEndSignals)
        install(sig);
    install(SIGTSTP);
    install(SIGCONT);
    install(SIGWINCH);
    sigprocmask(SIG_BLOCK, &handled, &session.waitMask);
    for (int sig : kEndSignals)
        sigdelset(&session.waitMask, sig);
    sigdelset(&session.waitMask, SIGTSTP);
    sigdelset(&session.waitMask, SIGCONT);
    sigdelset(&session.waitMask, SIGWINCH);

    struct sigaction crash {};
    crash.sa_handler = OnCrash;
    crash.sa_flags = SA_RESETHAND;
    sigemptyset(&crash.sa_mask);
    for (int sig : kCrashSignals)
        sigaction(sig, &crash, nullptr);
}

void Fail(const char* message) {
    std::fprintf(stderr, "globika: %s\n", message);
    std::exit(1);
}

// Gives the terminal back as the user had it: sound off, the library's
// screen left, the saved settings in force.
void RestoreTerminal() {
    const bool wasShowing = session.programScreen;
    resetOnCrash = 0;
    session.programScreen = false;
    if (session.audioBegun) {
        AudioEnd();
        session.audioBegun = false;
    }
    if (session.libraryUp) {
        // Cleared before it is left, so that a terminal whose alternate
        // screen does not work keeps nothing of the program's screen.
        if (wasShowing) ScreenLeave();
        endwin();
        session.libraryUp = false;
    }
    if (session.linuxBellChanged) {
        // On the way out there is nothing to fall back on, should this fail.
        static const char kBellDefaults[] = "\033[10]\033[11]";
        WriteIgnoringFailure(STDOUT_FILENO, kBellDefaults, sizeof kBellDefaults - 1);
        session.linuxBellChanged = false;
    }
    if (session.haveTermios) tcsetattr(STDIN_FILENO, TCSADRAIN, &session.savedTermios);
}

void RestoreAtExit() {
    RestoreTerminal();
}

// Lets `sig`, blocked until now, take its default action: the process ends
// or stops here. Returns the signal to being blocked, should it go on.
void TakeDefaultAction(int sig) {
    signal(sig, SIG_DFL);
    raise(sig);
    sigset_t just;
    sigemptyset(&just);
    sigaddset(&just, sig);
    sigprocmask(SIG_UNBLOCK, &just, nullptr);
    sigprocmask(SIG_BLOCK, &just, nullptr);
}

// Ends the process by the signal's own default action, the terminal restored.
[[noreturn]] void EndBySignal(int sig) {
    RestoreTerminal();
    TakeDefaultAction(sig);
    _exit(128 + sig);
}

// Follows the terminal's size; curses then redraws everything.
void FollowSize() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
        (size.ws_row != LINES || size.ws_col != COLS))
        resize_term(size.ws_row, size.ws_col);
    ScreenForget();
}

// Sets the program's modes: keys one at a time with no echo, CR as CR, keypad
// keys, Ctrl+S and Ctrl+Q as keys, a short ESC wait, no mouse keys.
void ConfigureModes() {
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    wtimeout(stdscr, 0);
    set_escdelay(50);
    keyok(KEY_MOUSE, FALSE);
    // Updates always finish, even with keys waiting.
    typeahead(-1);
    termios modes;
    if (tcgetattr(STDIN_FILENO, &modes) == 0) {
        modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
        tcsetattr(STDIN_FILENO, TCSADRAIN, &modes);
    }
    def_prog_mode();
    session.configured = true;
}

// Takes the alternate screen and the program's modes, and shows the screen
// from scratch.
void EnterProgramScreen() {
    if (!session.configured) ConfigureModes();
    session.libraryUp = true;
    FollowSize();
    curs_set(1);
    doupdate();  // after endwin, this also brings back the program's modes
    keypad(stdscr, TRUE);
    session.programScreen = true;
    resetOnCrash = 1;
}

void Suspend() {
    const bool wasShowing = session.programScreen;
    RestoreTerminal();
    TakeDefaultAction(SIGTSTP);  // stops here until continued
    // The SIGCONT that ended this stop asks for nothing more.
    sigset_t resumed;
    sigemptyset(&resumed);
    sigaddset(&resumed, SIGCONT);
    const timespec none{};
    sigtimedwait(&resumed, nullptr, &none);
    continuePending = 0;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigfillset(&action.sa_mask);
    sigaction(SIGTSTP, &action, nullptr);
    if (wasShowing) EnterProgramScreen();
}

}  // namespace

Terminal session;

void HandleSignals() {
    if (endSignal != 0) EndBySignal(endSignal);
    if (suspendPending) {
        suspendPending = 0;
        resizePending = 0;
        Suspend();
    }
    // A stop from outside (SIGSTOP, or SIGTTOU in the background) gives the
    // shell the terminal without telling the program, and the shell may
    // change its settings and screen: once continued, the program takes it
    // back whole.
    if (continuePending) {
        continuePending = 0;
        if (session.programScreen) {
            endwin();
            EnterProgramScreen();
        }
    }
    if (resizePending) {
        resizePending = 0;
        if (session.programScreen) FollowSize();
    }
}

void TerminalGone() {
    RestoreTerminal();
    std::exit(1);
}

void ShowProgramScreen() {
    if (!session.programScreen) return;
    ScreenShow();
    if (!session.audioBegun && session.audioAllowed && ScreenFits()) {
        AudioBegin();
        AudioTone(session.toneHz);
        session.audioBegun = true;
    }
}

}  // namespace globika::terminal

// This backend's part of console/backend.h, in the console's namespace.
namespace globika::console {

using namespace globika::terminal;

void BackendStart() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        Fail("wejscie i wyjscie musza byc terminalem");
    std::setlocale(LC_ALL, "");
    session.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0') Fail("zmienna TERM nie jest ustawiona");
    session.linuxConsole = std::strncmp(type, "linux", 5) == 0;
    session.audioAllowed = std::getenv("SSH_CONNECTION") == nullptr;
    session.haveTermios = tcgetattr(STDIN_FILENO, &session.savedTermios) == 0;
    // Handlers first: curses leaves alone the signals that already have one.
    InstallSignals();
    if (newterm(type, stdout, stdin) == nullptr) {
        std::fprintf(stderr, "globika: nieznany typ terminala \"%s\" (zmienna TERM)\n", type);
        std::exit(1);
    }
    // Without cursor addressing (TERM=dumb, a printing terminal) the screen
    // cannot be drawn.
    const char* move = tigetstr("cup");
    if (move == nullptr || move == reinterpret_cast<char*>(-1)) {
        endwin();
        std::fprintf(stderr, "globika: terminal \"%s\" nie umie przesuwac kursora (zmienna TERM)\n",
                     type);
        std::exit(1);
    }
    // The terminal stays the user's until the program takes its screen. Left
    // once this way, curses also gathers each update into one write instead
    // of writing at every cursor move.
    endwin();
    std::atexit(RestoreAtExit);
    AppendCapability(crashReset, "sgr0");
    AppendCapability(crashReset, "op");
    AppendCapability(crashReset, "clear");
    AppendCapability(crashReset, "cnorm");
    AppendCapability(crashReset, "rmkx");
    AppendCapability(crashReset, "rmcup");
    if (session.linuxConsole) AppendText(crashReset, "\033[10]\033[11]");
    // The cells' colours go out as ANSI colour numbers (setaf, setab), set by
    // the program's own output: curses' colours are never started. The
    // environment may say that the terminal takes more colours than its
    // description gives; their sequences then come from a description that
    // has them, and where none is installed the description's own count holds.
    const int colours = has_colors() && tigetstr("setaf") != nullptr && tigetstr("setab") != nullptr
                            ? tigetnum("colors")
                            : 0;
    const bool rgb = tigetflag("RGB") > 0;
    const char* noColour = std::getenv("NO_COLOR");
    ColourDepth depth =
        DepthOf(colours, rgb,
                ColourEnvironment{noColour, std::getenv("COLORTERM"), type, std::getenv("STY")});
    if (!TerminfoShowsDepth(depth)) depth = DepthOf(colours, rgb, ColourEnvironment{noColour});
    ScreenBegin(depth, session.utf8);
}

void BackendSetMode(TextMode mode) {
    if (mode == kColour80) {
        if (!session.programScreen) EnterProgramScreen();
    } else {
        RestoreTerminal();
    }
}

uint64_t BackendTimeOfDayNs() {
    return static_cast<uint64_t>(ClockNs(CLOCK_REALTIME));
}

}  // namespace globika::console
