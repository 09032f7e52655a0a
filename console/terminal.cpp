// The terminal backend: the program's 80x25 screen on a real terminal through
// ncursesw, keys decoded from what curses reads, tones and pauses.
//
// The terminal is either in the user's state (their settings, main screen)
// or in the program's (alternate screen, no echo, no line editing, no flow
// control, keypad keys on). The handled signals stay blocked except while
// the program waits in ppoll, and their handlers only raise flags, which the
// waits then act on; a crash is the one case handled inside the handler, by
// writing a reset string made at start. Every way out goes through
// RestoreTerminal, which is safe to call twice.
#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "console/audio.h"
#include "console/backend.h"
#include "console/keys.h"
#include "console/terminal_screen.h"

namespace {

// How long the rest of an escape sequence may take to arrive.
constexpr int64_t kSequenceWaitNs = 50'000'000;

struct Terminal {
    termios savedTermios{};
    bool haveTermios = false;
    bool utf8 = false;
    bool linuxConsole = false;  // the Linux console: its bell has a pitch
    bool audioAllowed = false;  // not over SSH
    bool libraryUp = false;     // curses holds the terminal (newterm, or re-entered)
    bool configured = false;    // the program's modes have been set once
    bool programScreen = false;
    sigset_t waitMask{};  // the signal mask while waiting: handled signals let through
    std::vector<int32_t> units;
    std::size_t head = 0;  // units before head are used
    int64_t lastArrivalNs = 0;
    uint16_t toneHz = 0;
    bool toneOwed = false;  // a tone was started and has not sounded through the fallbacks
    bool linuxBellChanged = false;
    bool audioBegun = false;
};

Terminal terminal;

volatile sig_atomic_t resizePending = 0;
volatile sig_atomic_t suspendPending = 0;
volatile sig_atomic_t endSignal = 0;
volatile sig_atomic_t resetOnCrash = 0;  // the crash handler must leave the program's screen

// Bytes for the terminal, made from its description at start.
struct Sequence {
    char bytes[256];
    std::size_t length = 0;
};

// What the crash handler writes: attributes, colours, cursor and keypad back,
// out of the alternate screen (and the Linux console's bell back to normal).
Sequence crashReset;
// On a terminal with no alternate screen, the program's screen is cleared
// away when the user gets the terminal back.
Sequence clearAway;

int64_t NowNs(clockid_t clock) {
    timespec ts;
    clock_gettime(clock, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

void OnSignal(int sig) {
    if (sig == SIGWINCH)
        resizePending = 1;
    else if (sig == SIGTSTP)
        suspendPending = 1;
    else
        endSignal = sig;
}

void OnCrash(int sig) {
    if (resetOnCrash && write(STDOUT_FILENO, crashReset.bytes, crashReset.length) < 0) {
    }
    if (terminal.haveTermios) tcsetattr(STDIN_FILENO, TCSANOW, &terminal.savedTermios);
    // The handler was reset on entry, so the signal raised again ends the
    // process once this handler returns.
    raise(sig);
}

void AppendText(Sequence& sequence, const char* text) {
    for (const char* p = text; *p != '\0' && sequence.length < sizeof sequence.bytes; ++p)
        sequence.bytes[sequence.length++] = *p;
}

// Appends a string capability without its padding, which terminal emulators
// do not need and a signal handler cannot time. Tells whether there was one.
bool AppendCapability(Sequence& sequence, const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return false;
    for (const char* p = value; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            while (*p != '\0' && *p != '>')
                ++p;
            if (*p == '\0') break;
            continue;
        }
        if (sequence.length < sizeof sequence.bytes) sequence.bytes[sequence.length++] = *p;
    }
    return true;
}

void WriteSequence(const Sequence& sequence) {
    if (write(STDOUT_FILENO, sequence.bytes, sequence.length) < 0) {
    }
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
    install(SIGWINCH);
    sigprocmask(SIG_BLOCK, &handled, &terminal.waitMask);
    for (int sig : kEndSignals)
        sigdelset(&terminal.waitMask, sig);
    sigdelset(&terminal.waitMask, SIGTSTP);
    sigdelset(&terminal.waitMask, SIGWINCH);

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
    const bool wasShowing = terminal.programScreen;
    resetOnCrash = 0;
    terminal.programScreen = false;
    if (terminal.audioBegun) {
        AudioEnd();
        terminal.audioBegun = false;
    }
    if (terminal.libraryUp) {
        endwin();
        terminal.libraryUp = false;
        if (wasShowing) WriteSequence(clearAway);
    }
    if (terminal.linuxBellChanged) {
        static const char kBellDefaults[] = "\033[10]\033[11]";
        if (write(STDOUT_FILENO, kBellDefaults, sizeof kBellDefaults - 1) < 0) {
        }
        terminal.linuxBellChanged = false;
    }
    if (terminal.haveTermios) tcsetattr(STDIN_FILENO, TCSADRAIN, &terminal.savedTermios);
}

void RestoreAtExit() {
    RestoreTerminal();
}

// The terminal has hung up or its input has ended: nothing more can be read.
[[noreturn]] void TerminalGone() {
    RestoreTerminal();
    std::exit(1);
}

// Ends the process by the signal's own default action, the terminal restored.
[[noreturn]] void EndBySignal(int sig) {
    RestoreTerminal();
    signal(sig, SIG_DFL);
    raise(sig);
    sigset_t just;
    sigemptyset(&just);
    sigaddset(&just, sig);
    sigprocmask(SIG_UNBLOCK, &just, nullptr);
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
    if (has_colors()) start_color();
    termios modes;
    if (tcgetattr(STDIN_FILENO, &modes) == 0) {
        modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
        tcsetattr(STDIN_FILENO, TCSADRAIN, &modes);
    }
    def_prog_mode();
    terminal.configured = true;
}

// Takes the alternate screen and the program's modes, and shows the screen
// from scratch.
void EnterProgramScreen() {
    if (!terminal.configured) ConfigureModes();
    terminal.libraryUp = true;
    FollowSize();
    curs_set(1);
    doupdate();  // after endwin, this also brings back the program's modes
    keypad(stdscr, TRUE);
    terminal.programScreen = true;
    resetOnCrash = 1;
}

void Suspend() {
    const bool wasShowing = terminal.programScreen;
    RestoreTerminal();
    signal(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);
    sigset_t just;
    sigemptyset(&just);
    sigaddset(&just, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &just, nullptr);  // stops here until continued
    sigprocmask(SIG_BLOCK, &just, nullptr);
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigfillset(&action.sa_mask);
    sigaction(SIGTSTP, &action, nullptr);
    if (wasShowing) EnterProgramScreen();
}

// Acts on the signals that arrived during a wait.
void HandleSignals() {
    if (endSignal != 0) EndBySignal(endSignal);
    if (suspendPending) {
        suspendPending = 0;
        resizePending = 0;
        Suspend();
    }
    if (resizePending) {
        resizePending = 0;
        if (terminal.programScreen) FollowSize();
    }
}

enum class Woke { kInput, kTimeout, kSignal };

// Waits until the terminal has input, `deadlineNs` (CLOCK_MONOTONIC; -1 for
// none) passes, or a handled signal arrives, which is then acted on.
Woke WaitForInput(int64_t deadlineNs) {
    timespec left{};
    timespec* timeout = nullptr;
    if (deadlineNs >= 0) {
        const int64_t ns = deadlineNs - NowNs(CLOCK_MONOTONIC);
        if (ns <= 0) return Woke::kTimeout;
        left.tv_sec = ns / 1'000'000'000;
        left.tv_nsec = ns % 1'000'000'000;
        timeout = &left;
    }
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const int ready = ppoll(&input, 1, timeout, &terminal.waitMask);
    if (ready < 0) {
        if (errno != EINTR) TerminalGone();
        HandleSignals();
        return Woke::kSignal;
    }
    if (ready == 0) return Woke::kTimeout;
    if (input.revents & (POLLHUP | POLLERR | POLLNVAL)) TerminalGone();
    // Readable with nothing to read is the end of input.
    int waiting = 0;
    if (ioctl(STDIN_FILENO, FIONREAD, &waiting) < 0 || waiting <= 0) TerminalGone();
    return Woke::kInput;
}

void AppendUnit(int32_t unit) {
    if (unit == 0) return;  // NUL is never a key
    if (!terminal.utf8 && unit >= 0x80 && unit < kKeyUnit) return;
    terminal.units.push_back(unit);
}

// Takes every unit that has arrived: from curses on the program's screen,
// otherwise byte by byte from the terminal's own line discipline.
void PullUnits() {
    const int64_t now = NowNs(CLOCK_MONOTONIC);
    const std::size_t before = terminal.units.size();
    if (terminal.programScreen) {
        wint_t ch;
        int kind;
        while ((kind = wget_wch(stdscr, &ch)) != ERR) {
            if (kind == KEY_CODE_YES)
                AppendUnit(UnitOfLibraryKey(static_cast<int>(ch)));
            else
                AppendUnit(static_cast<int32_t>(ch));
        }
    } else {
        unsigned char bytes[64];
        const ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
        if (n <= 0) TerminalGone();
        for (ssize_t i = 0; i < n; ++i)
            AppendUnit(bytes[i] < 0x80 ? bytes[i] : 0);
    }
    if (terminal.units.size() > before) terminal.lastArrivalNs = now;
}

std::span<const int32_t> Pending() {
    return std::span<const int32_t>(terminal.units).subspan(terminal.head);
}

void Consume(int count) {
    terminal.head += static_cast<std::size_t>(count);
    if (terminal.head == terminal.units.size()) {
        terminal.units.clear();
        terminal.head = 0;
    }
}

void Show() {
    if (!terminal.programScreen) return;
    ScreenShow();
    if (!terminal.audioBegun && terminal.audioAllowed && ScreenFits()) {
        AudioBegin();
        AudioTone(terminal.toneHz);
        terminal.audioBegun = true;
    }
}

// Sounds a tone that the sound system cannot play: the Linux console's bell
// with the tone's pitch and the pause's length, or the terminal's bell.
void SoundFallbackTone(uint16_t ms) {
    if (!terminal.programScreen) return;
    if (terminal.linuxConsole) {
        char sequence[48];
        const int length = std::snprintf(sequence, sizeof sequence, "\033[10;%u]\033[11;%u]\a",
                                         terminal.toneHz, ms < 2000 ? ms : 1999u);
        if (write(STDOUT_FILENO, sequence, static_cast<std::size_t>(length)) < 0) {
        }
        terminal.linuxBellChanged = true;
        return;
    }
    const char* bell = tigetstr("bel");
    if (bell != nullptr && bell != reinterpret_cast<char*>(-1)) beep();
}

}  // namespace

void BackendStart() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        Fail("wejscie i wyjscie musza byc terminalem");
    std::setlocale(LC_ALL, "");
    terminal.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0') Fail("zmienna TERM nie jest ustawiona");
    terminal.linuxConsole = std::strncmp(type, "linux", 5) == 0;
    terminal.audioAllowed = std::getenv("SSH_CONNECTION") == nullptr;
    terminal.haveTermios = tcgetattr(STDIN_FILENO, &terminal.savedTermios) == 0;
    // Handlers first: curses leaves alone the signals that already have one.
    InstallSignals();
    if (newterm(type, stdout, stdin) == nullptr) {
        std::fprintf(stderr, "globika: nieznany typ terminala \"%s\" (zmienna TERM)\n", type);
        std::exit(1);
    }
    terminal.libraryUp = true;
    std::atexit(RestoreAtExit);
    AppendCapability(crashReset, "sgr0");
    AppendCapability(crashReset, "op");
    AppendCapability(crashReset, "cnorm");
    AppendCapability(crashReset, "rmkx");
    if (!AppendCapability(crashReset, "rmcup")) {
        AppendCapability(clearAway, "clear");
        AppendCapability(crashReset, "clear");
    }
    if (terminal.linuxConsole) AppendText(crashReset, "\033[10]\033[11]");
    // COLORS is known only after start_color; terminfo knows it now.
    const int colours = has_colors() ? tigetnum("colors") : 0;
    ScreenBegin(DepthOf(colours, tigetflag("RGB") > 0), terminal.utf8);
}

void BackendSetMode(TextMode mode) {
    if (mode == kColour80) {
        if (terminal.programScreen)
            ScreenForget();
        else
            EnterProgramScreen();
    } else {
        RestoreTerminal();
    }
}

Key BackendReadKey() {
    for (;;) {
        Show();
        if (!Pending().empty()) {
            Decoded decoded = DecodeKey(Pending(), false);
            if (decoded.consumed == 0) {
                const Woke woke = WaitForInput(terminal.lastArrivalNs + kSequenceWaitNs);
                if (woke == Woke::kInput) PullUnits();
                if (woke != Woke::kTimeout) continue;
                decoded = DecodeKey(Pending(), true);
            }
            Consume(decoded.consumed);
            // Keys pressed while the screen cannot be seen are dropped.
            if (decoded.hasKey && (!terminal.programScreen || ScreenFits())) return decoded.key;
            continue;
        }
        if (WaitForInput(-1) == Woke::kInput) PullUnits();
    }
}

void BackendPause(uint16_t ms) {
    const int64_t deadline = NowNs(CLOCK_MONOTONIC) + static_cast<int64_t>(ms) * 1'000'000;
    Show();
    if (terminal.toneOwed && !AudioReady()) SoundFallbackTone(ms);
    terminal.toneOwed = false;
    for (;;) {
        const int64_t now = NowNs(CLOCK_MONOTONIC);
        if (now >= deadline) return;
        pollfd fds[8];
        const int count = terminal.audioBegun ? AudioFeed(deadline, fds, 8) : 0;
        const int64_t ns = deadline - now;
        const timespec left{static_cast<time_t>(ns / 1'000'000'000),
                            static_cast<long>(ns % 1'000'000'000)};
        if (ppoll(fds, static_cast<nfds_t>(count), &left, &terminal.waitMask) < 0 &&
            errno == EINTR) {
            HandleSignals();
            Show();
        }
    }
}

void BackendTone(uint16_t hz) {
    terminal.toneHz = hz;
    terminal.toneOwed = hz != 0;
    if (terminal.audioBegun) AudioTone(hz);
}

uint64_t BackendTimeOfDayNs() {
    return static_cast<uint64_t>(NowNs(CLOCK_REALTIME));
}
