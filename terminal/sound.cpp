// Tones and pauses of the terminal backend. A pause keeps its own deadline
// on the monotonic clock whatever the sound does. Tones play through the
// sound system when it is open; otherwise through the Linux console's bell,
// whose pitch and length can be set, or the terminal's plain bell.
#include <curses.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "console/backend.h"
#include "terminal/audio.h"
#include "terminal/session.h"
#include "terminal/system.h"

namespace globika::terminal {

namespace {

// Sounds a tone that the sound system cannot play: the Linux console's bell
// with the tone's pitch and the pause's length, or the terminal's bell.
void SoundFallbackTone(uint16_t ms) {
    if (!session.programScreen) return;
    if (session.linuxConsole) {
        char sequence[48];
        const int length = std::snprintf(sequence, sizeof sequence, "\033[10;%u]\033[11;%u]\a",
                                         session.toneHz, ms < 2000 ? ms : 1999u);
        // A bell that cannot be sent now is no use later.
        WriteIgnoringFailure(STDOUT_FILENO, sequence, static_cast<std::size_t>(length));
        session.linuxBellChanged = true;
        return;
    }
    const char* bell = tigetstr("bel");
    if (bell != nullptr && bell != reinterpret_cast<char*>(-1)) beep();
}

}  // namespace

}  // namespace globika::terminal

// This backend's part of console/backend.h, in the console's namespace.
namespace globika::console {

using namespace globika::terminal;

void BackendPause(uint16_t ms) {
    const int64_t deadline = MonotonicNs() + static_cast<int64_t>(ms) * 1'000'000;
    ShowProgramScreen();
    if (session.toneOwed && !AudioReady()) SoundFallbackTone(ms);
    session.toneOwed = false;
    for (;;) {
        const int64_t now = MonotonicNs();
        if (now >= deadline) return;
        // The terminal is watched only for a hang-up; keys wait for the next read.
        pollfd fds[9];
        fds[0] = pollfd{STDIN_FILENO, 0, 0};
        const int count = 1 + (session.audioBegun ? AudioFeed(deadline, fds + 1, 8) : 0);
        const int64_t ns = deadline - now;
        const timespec left{static_cast<time_t>(ns / 1'000'000'000),
                            static_cast<long>(ns % 1'000'000'000)};
        int ready = ppoll(fds, static_cast<nfds_t>(count), &left, &session.waitMask);
        if (ready > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))) TerminalGone();
        // Should the sound's descriptors fail, the pause is waited out without them.
        if (ready < 0 && errno != EINTR) ready = ppoll(fds, 1, &left, &session.waitMask);
        if (ready < 0 && errno == EINTR) {
            HandleSignals();
            ShowProgramScreen();
        }
    }
}

void BackendTone(uint16_t hz) {
    session.toneHz = hz;
    session.toneOwed = hz != 0;
    if (session.audioBegun) AudioTone(hz);
}

}  // namespace globika::console
