// System calls that several parts of the terminal backend make alike: the
// clocks, and writes whose outcome nothing can act on.
#pragma once

#include <time.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

namespace globika::terminal {

// `clock` (CLOCK_MONOTONIC, CLOCK_REALTIME, ...) in nanoseconds.
inline int64_t ClockNs(clockid_t clock) {
    timespec now;
    clock_gettime(clock, &now);
    return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// CLOCK_MONOTONIC in nanoseconds: the clock of every deadline.
inline int64_t MonotonicNs() {
    return ClockNs(CLOCK_MONOTONIC);
}

// Writes `size` bytes with one call and lets a failure or a short write be.
// Each caller says why nothing can be done about it: a crash handler's last
// reset, a bell that is no use late, a wake-up already owed. A plain write,
// so safe in a signal handler.
inline void WriteIgnoringFailure(int fd, const void* data, std::size_t size) {
    [[maybe_unused]] const ssize_t written = write(fd, data, size);
}

}  // namespace globika::terminal
