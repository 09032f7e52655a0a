/*
 * Runs a program on a pseudo-terminal and feeds what it writes to a libvterm model, which then
 * answers what stands on the screen and where the cursor is. StartProgram has to come first, since
 * it makes both the terminal and the model. All reading goes through ReadOnce, which stamps the
 * time, counts the bytes and updates the model; Settle, ReadFor and StopProgram loop on it. The
 * model is therefore only as fresh as the last read, and sending keys does not change it by
 * itself.
 */
#include "bench/pty_bench/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vterm.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace globika::bench {

namespace {

// The model answers queries as a terminal would; the program asks none, so
// the answers are dropped.
void DropOutput(const char*, size_t, void*) {}

// The default test comes first because libvterm marks a default with a flag on a colour that also
// carries a concrete value. An RGB colour is packed as red, green, blue: 170, 85, 0 gives
// 0xAA5500.
Colour ColourOf(const VTermColor& colour, bool background) {
    if (background ? VTERM_COLOR_IS_DEFAULT_BG(&colour) : VTERM_COLOR_IS_DEFAULT_FG(&colour))
        return Colour{};
    if (VTERM_COLOR_IS_INDEXED(&colour)) return Colour{Colour::kIndexed, colour.indexed.idx};
    return Colour{Colour::kRgb, (uint32_t{colour.rgb.red} << 16) |
                                    (uint32_t{colour.rgb.green} << 8) | colour.rgb.blue};
}

// Bytes that sound rather than draw: the bell, and the Linux console's
// settings of its pitch and length, ESC [ 10 ; n ] and ESC [ 11 ; n ].
void CountToneBytes(ProgramRun& run, const char* bytes, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        const char c = bytes[i];
        run.recent += c;
        // Bytes are added one at a time and kept across calls, so a sequence split between two
        // reads is still found whole.
        if (run.recent.size() > 32) run.recent.erase(0, run.recent.size() - 32);
        if (c == '\a') {
            ++run.toneBytes;
        } else if (c == ']') {
            // Walks back from the closing bracket over digits and semicolons to where ESC [ should
            // stand. For ESC [ 10 ; 600 ] the text has 9 bytes, `at` goes from 8 to 2, `start` is
            // 0 and 9 bytes are counted.
            size_t at = run.recent.size() - 1;
            while (at > 0 && ((run.recent[at - 1] >= '0' && run.recent[at - 1] <= '9') ||
                              run.recent[at - 1] == ';'))
                --at;
            const size_t start = at >= 2 ? at - 2 : 0;
            const std::string_view head = std::string_view(run.recent).substr(start);
            if (at >= 2 && head.substr(0, 2) == "\x1b[" &&
                (head.substr(2, 2) == "10" || head.substr(2, 2) == "11"))
                run.toneBytes += static_cast<long>(run.recent.size() - start);
        }
    }
}

void Reap(ProgramRun& run, int options) {
    // Once the child has been waited for, its pid may be given to another process, so it is not
    // waited for again.
    if (run.ended || run.pid < 0) return;
    int status = 0;
    if (waitpid(run.pid, &status, options) == run.pid) {
        run.ended = true;
        // An end by signal is told as a shell does: SIGTERM, 15, gives 143.
        run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
}

}  // namespace

int64_t NowNs() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

double Ms(int64_t ns) {
    return static_cast<double>(ns) / 1e6;
}

// Overwrites `run` whole, so an earlier run held there must be stopped first or its descriptor,
// model and pid are lost.
bool StartProgram(ProgramRun& run, const char* program, const char* term, int64_t* startNs) {
    run = ProgramRun{};
    run.vt = vterm_new(kRows, kColumns);
    vterm_set_utf8(run.vt, 1);
    vterm_output_set_callback(run.vt, DropOutput, nullptr);
    run.screen = vterm_obtain_screen(run.vt);
    vterm_screen_enable_altscreen(run.screen, 1);
    vterm_screen_reset(run.screen, 1);

    winsize size{};
    size.ws_row = kRows;
    size.ws_col = kColumns;
    if (startNs) *startNs = NowNs();
    run.pid = forkpty(&run.master, nullptr, nullptr, &size);
    // The model already exists here; StopProgram still frees it, skipping the process part because
    // the pid is negative.
    if (run.pid < 0) return false;
    if (run.pid == 0) {
        // From here to the exec only the child runs, so the bench's own environment stays as it
        // was. LC_ALL goes because it would override LANG.
        const char* language = std::getenv("BENCH_LANG");
        setenv("TERM", term, 1);
        setenv("LANG", language ? language : "C.UTF-8", 1);
        unsetenv("LC_ALL");
        unsetenv("SSH_CONNECTION");
        unsetenv("TMUX");
        execl(program, program, static_cast<char*>(nullptr));
        // A failed exec shows up later as an ended run with status 127, not as a false result
        // here. _exit keeps the child from flushing output buffers copied from the parent.
        _exit(127);
    }
    fcntl(run.master, F_SETFL, fcntl(run.master, F_GETFL) | O_NONBLOCK);
    return true;
}

void StopProgram(ProgramRun& run) {
    if (run.pid > 0) {
        Reap(run, WNOHANG);
        if (!run.ended) {
            kill(run.pid, SIGTERM);
            // Waits about a second at most. Reading goes on meanwhile, since a program blocked on
            // a full terminal buffer could not get to its exit.
            for (int i = 0; i < 100 && !run.ended; ++i) {
                ReadOnce(run, 10);
                Reap(run, WNOHANG);
            }
            if (!run.ended) {
                kill(run.pid, SIGKILL);
                Reap(run, 0);
            }
        }
    }
    // The screen belongs to the model and goes with it, so Text and TakeSnapshot must not be
    // called after this. The counters and exit status stay, and a second stop finds nothing to do.
    if (run.master >= 0) close(run.master);
    if (run.vt) vterm_free(run.vt);
    run.master = -1;
    run.vt = nullptr;
    run.pid = -1;
}

// A wait that runs out also gives true; callers that need to know whether anything came compare
// `run.bytes` before and after.
bool ReadOnce(ProgramRun& run, int ms) {
    pollfd fd{run.master, POLLIN, 0};
    const int ready = poll(&fd, 1, ms);
    if (ready < 0) return errno == EINTR;
    if (ready == 0) return true;
    char buffer[65536];
    const ssize_t got = read(run.master, buffer, sizeof buffer);
    if (got > 0) {
        // Stamped before the model is fed, so the model's own work does not count towards response
        // times.
        run.lastReadNs = NowNs();
        if (run.firstReadNs == 0) run.firstReadNs = run.lastReadNs;
        run.bytes += got;
        CountToneBytes(run, buffer, static_cast<size_t>(got));
        tests::FeedVterm(run.vt, run.input, buffer, static_cast<size_t>(got));
        return true;
    }
    // Neither error means the end. What is left is a read of 0 bytes or another error, such as the
    // EIO Linux gives once the terminal's other side is closed.
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) return true;
    // The other side has closed: the program has ended.
    Reap(run, 0);
    return false;
}

void Settle(ProgramRun& run, int quietMs, int maxMs) {
    const int64_t deadline = NowNs() + int64_t{maxMs} * 1'000'000;
    int64_t quietSince = NowNs();
    while (NowNs() < deadline) {
        // The clock is checked as well as the byte count, because ReadOnce can return early
        // without bytes when a signal interrupts it.
        const long before = run.bytes;
        if (!ReadOnce(run, quietMs)) return;
        if (run.bytes != before)
            quietSince = NowNs();
        else if (NowNs() - quietSince >= int64_t{quietMs} * 1'000'000)
            return;
    }
}

void ReadFor(ProgramRun& run, int ms) {
    const int64_t deadline = NowNs() + int64_t{ms} * 1'000'000;
    // Rounded up so that the last fraction does not become a poll of 0 ms repeated in a tight
    // loop: 0.4 ms left gives 0 + 1 = 1 ms.
    for (int64_t left; (left = deadline - NowNs()) > 0;)
        if (!ReadOnce(run, static_cast<int>(left / 1'000'000) + 1)) return;
}

int64_t SendKeys(ProgramRun& run, std::string_view keys) {
    // Taken before the first write, so response times measured from it include the writing.
    const int64_t now = NowNs();
    while (!keys.empty()) {
        const ssize_t put = write(run.master, keys.data(), keys.size());
        if (put < 0) {
            // The master does not block, so a full buffer gives EAGAIN and the write is tried
            // again at once. Other errors drop the remaining keys.
            if (errno == EINTR || errno == EAGAIN) continue;
            break;
        }
        keys.remove_prefix(static_cast<size_t>(put));
    }
    return now;
}

ModelScreen TakeSnapshot(const ProgramRun& run) {
    ModelScreen snapshot;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            VTermScreenCell cell;
            vterm_screen_get_cell(run.screen, VTermPos{row, column}, &cell);
            ModelCell& to = snapshot.cells[row][column];
            // A cell never written and one holding a space come out alike, so screens that look
            // the same compare the same. Of a cell with combining marks only the first character
            // is kept.
            to.ch = cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
            to.fg = ColourOf(cell.fg, false);
            to.bg = ColourOf(cell.bg, true);
            to.bold = cell.attrs.bold;
            to.reverse = cell.attrs.reverse;
        }
    }
    VTermPos cursor;
    vterm_state_get_cursorpos(vterm_obtain_state(run.vt), &cursor);
    // The model counts from 0, while the snapshot's cursor, like the arguments of Text and
    // CursorAt, counts from 1.
    snapshot.cursorRow = cursor.row + 1;
    snapshot.cursorColumn = cursor.col + 1;
    return snapshot;
}

std::string Text(const ProgramRun& run, int row, int column, int length) {
    std::string text;
    // Cells past the last column are left out, so the result can be shorter than `length`; it can
    // also hold more bytes than cells.
    for (int c = column; c < column + length && c <= kColumns; ++c) {
        VTermScreenCell cell;
        vterm_screen_get_cell(run.screen, VTermPos{row - 1, c - 1}, &cell);
        uint32_t ch = cell.chars[0] == 0 ? U' ' : cell.chars[0];
        if (ch < 0x80) {
            text += static_cast<char>(ch);
        } else if (ch < 0x800) {
            text += static_cast<char>(0xC0 | (ch >> 6));
            text += static_cast<char>(0x80 | (ch & 0x3F));
        } else {
            // Three-byte UTF-8: U+2500 becomes E2 94 80.
            text += static_cast<char>(0xE0 | (ch >> 12));
            text += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (ch & 0x3F));
        }
    }
    return text;
}

// Takes the column before the row, the reverse of Text.
bool CursorAt(const ProgramRun& run, int column, int row) {
    VTermPos cursor;
    vterm_state_get_cursorpos(vterm_obtain_state(run.vt), &cursor);
    return cursor.row == row - 1 && cursor.col == column - 1;
}

}  // namespace globika::bench
