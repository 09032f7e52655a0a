// What the parts of the terminal backend share: the state of the session
// with the terminal, and the few operations that input, sound and start-up
// all need. Only the backend's own files include this.
#pragma once

#include <signal.h>
#include <termios.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace globika::terminal {

struct Terminal {
    termios savedTermios{};
    bool haveTermios = false;
    bool utf8 = false;
    bool linuxConsole = false;  // the Linux console: its bell has a pitch
    bool audioAllowed = false;  // not over SSH
    bool libraryUp = false;     // curses holds the terminal (newterm, or re-entered)
    bool configured = false;    // the program's modes have been set once
    bool programScreen = false;
    sigset_t waitMask{};         // the signal mask while waiting: handled signals let through
    std::vector<int32_t> units;  // input units read and not yet decoded
    std::size_t head = 0;        // units before head are used
    int64_t lastArrivalNs = 0;
    uint16_t toneHz = 0;
    bool toneOwed = false;  // a tone was started and has not sounded through the fallbacks
    bool linuxBellChanged = false;
    bool audioBegun = false;
};
extern Terminal session;

// Acts on the signals that arrived during a wait: ends the process, suspends
// it, or follows a new terminal size.
void HandleSignals();
// The terminal has hung up or its input has ended: the process ends.
[[noreturn]] void TerminalGone();
// Brings the terminal up to date with the console (on the program's screen).
void ShowProgramScreen();

}  // namespace globika::terminal
