// Key input of the terminal backend: the wait for input, the input units
// taken from curses, and their decoding into keys.
//
// A key's units may arrive in pieces; while DecodeKey needs more, the reader
// waits up to kSequenceWaitNs after the last arrival, and then settles what
// it has, so a lone ESC is ESC and a cut-off sequence is dropped.
#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <span>

#include "console/backend.h"
#include "console/keys.h"
#include "terminal/maps.h"
#include "terminal/screen.h"
#include "terminal/session.h"
#include "terminal/system.h"

namespace globika::terminal {

namespace {

// How long the rest of an escape sequence may take to arrive.
constexpr int64_t kSequenceWaitNs = 50'000'000;
// The most units a key's sequence is waited for.
constexpr std::size_t kLongestWait = 4096;

enum class Woke { kInput, kTimeout, kSignal };

// Waits until the terminal has input, `deadlineNs` (CLOCK_MONOTONIC; -1 for
// none) passes, or a handled signal arrives, which is then acted on.
Woke WaitForInput(int64_t deadlineNs) {
    timespec left{};
    timespec* timeout = nullptr;
    if (deadlineNs >= 0) {
        const int64_t ns = deadlineNs - MonotonicNs();
        if (ns <= 0) return Woke::kTimeout;
        left.tv_sec = ns / 1'000'000'000;
        left.tv_nsec = ns % 1'000'000'000;
        timeout = &left;
    }
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const int ready = ppoll(&input, 1, timeout, &session.waitMask);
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
    if (!session.utf8 && unit >= 0x80 && unit < console::kKeyUnit) return;
    session.units.push_back(unit);
}

// Takes every unit that has arrived: from curses on the program's screen,
// otherwise byte by byte from the terminal's own line discipline.
void PullUnits() {
    const int64_t now = MonotonicNs();
    const std::size_t before = session.units.size();
    if (session.programScreen) {
        wint_t ch;
        int kind;
        while ((kind = wget_wch(stdscr, &ch)) != ERR) {
            if (kind == KEY_CODE_YES)
                AppendUnit(UnitOfLibraryKey(static_cast<int>(ch)));
            else
                AppendUnit(console::TypedUnit(ch));
        }
    } else {
        unsigned char bytes[64];
        const ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
        if (n <= 0) TerminalGone();
        for (ssize_t i = 0; i < n; ++i)
            AppendUnit(bytes[i] < 0x80 ? bytes[i] : 0);
    }
    if (session.units.size() > before) session.lastArrivalNs = now;
}

std::span<const int32_t> Pending() {
    return std::span<const int32_t>(session.units).subspan(session.head);
}

void Consume(int count) {
    session.head += static_cast<std::size_t>(count);
    if (session.head == session.units.size()) {
        session.units.clear();
        session.head = 0;
    }
}

}  // namespace

}  // namespace globika::terminal

// This backend's part of console/backend.h, in the console's namespace.
namespace globika::console {

using namespace globika::terminal;

Key BackendReadKey() {
    for (;;) {
        ShowProgramScreen();
        if (!Pending().empty()) {
            // However fast the units of an endless sequence come, it is settled
            // once it is longer than any key.
            Decoded decoded = DecodeKey(Pending(), Pending().size() >= kLongestWait);
            if (decoded.consumed == 0) {
                const Woke woke = WaitForInput(session.lastArrivalNs + kSequenceWaitNs);
                if (woke == Woke::kInput) PullUnits();
                if (woke != Woke::kTimeout) continue;
                decoded = DecodeKey(Pending(), true);
            }
            Consume(decoded.consumed);
            // Keys pressed while the screen cannot be seen are dropped.
            if (decoded.hasKey && (!session.programScreen || ScreenFits())) return decoded.key;
            continue;
        }
        if (WaitForInput(-1) == Woke::kInput) PullUnits();
    }
}

}  // namespace globika::console
