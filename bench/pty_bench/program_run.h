// The real program in a pseudo-terminal of 80x25, and a model of the
// terminal (libvterm) that reads everything it writes, so that a benchmark
// can wait for a screen, read it, and count the bytes and the time it took.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "bench/pty_bench/screen_cells.h"
#include "tests/support/vterm_input.h"

namespace globika::bench {

struct ProgramRun {
    pid_t pid = -1;
    int master = -1;
    VTerm* vt = nullptr;
    VTermScreen* screen = nullptr;
    tests::VtermInput input;
    long bytes = 0;           // read from the program so far
    long toneBytes = 0;       // of them, the bell and the Linux console's tone settings
    std::string recent;       // the last bytes read, to find a tone's sequence split by a read
    int64_t firstReadNs = 0;  // when the first bytes came
    int64_t lastReadNs = 0;   // when the last bytes came
    bool ended = false;
    int exitStatus = -1;
};

// CLOCK_MONOTONIC in nanoseconds.
int64_t NowNs();
double Ms(int64_t ns);

// Starts `program` with TERM and LANG (C.UTF-8, or $BENCH_LANG) set and no
// SSH_CONNECTION, in a new pseudo-terminal of 80x25; `startNs` gets the time
// just before the fork.
bool StartProgram(ProgramRun& run, const char* program, const char* term, int64_t* startNs);
// Ends the program (SIGTERM, then SIGKILL) if it still runs, and frees all.
void StopProgram(ProgramRun& run);

// Reads what the program writes for up to `ms` milliseconds; returns early
// once `until` holds, and then gives the time of the read that made it hold.
// -1 when it did not come in time.
template <typename Check>
int64_t ReadUntil(ProgramRun& run, int ms, Check until);
// Reads until nothing has come for `quietMs` (or `maxMs` have passed).
void Settle(ProgramRun& run, int quietMs, int maxMs = 5000);
// Reads whatever comes within `ms`.
void ReadFor(ProgramRun& run, int ms);

// Writes key bytes to the terminal; returns the time of the write.
int64_t SendKeys(ProgramRun& run, std::string_view keys);

// What the model shows.
ModelScreen TakeSnapshot(const ProgramRun& run);
// `length` cells of row `row` from column `column` (both from 1) as UTF-8.
std::string Text(const ProgramRun& run, int row, int column, int length);
bool CursorAt(const ProgramRun& run, int column, int row);

// One step of reading: waits up to `ms` for bytes and feeds them to the model.
// False when the program has ended and nothing more can come.
bool ReadOnce(ProgramRun& run, int ms);

template <typename Check>
int64_t ReadUntil(ProgramRun& run, int ms, Check until) {
    const int64_t deadline = NowNs() + int64_t{ms} * 1'000'000;
    if (until()) return run.lastReadNs;
    for (;;) {
        const int64_t left = deadline - NowNs();
        if (left <= 0) return -1;
        if (!ReadOnce(run, static_cast<int>(left / 1'000'000) + 1))
            return until() ? run.lastReadNs : -1;
        if (until()) return run.lastReadNs;
    }
}

}  // namespace globika::bench
