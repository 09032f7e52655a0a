// Output of the terminal backend. The console's cells become the cells the
// terminal is to show (terminfo.h, by the tables of maps.h), and the encoder
// turns what differs from what the terminal shows into bytes, which go out
// in one write per update. The terminal library draws nothing: it keeps the
// terminal's description, the keys and the modes.
#include "terminal/screen.h"

#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/console.h"
#include "terminal/encoder.h"
#include "terminal/terminfo.h"

namespace globika::terminal {

using namespace globika::console;

namespace {

struct Mirror {
    CellForms forms;
    Encoder encoder;
    // The console's cells the encoder was last given, and what they became.
    Cell given[kScreenHeight][kScreenWidth];
    OutputCell cells[kScreenHeight][kScreenWidth];
    bool givenKnown = false;
    int cursorRow = -1, cursorColumn = -1;
    std::string bytes;
    // The size the message of a too small terminal was last shown for.
    int messageRows = 0, messageColumns = 0;
};

Mirror mirror;

void WriteAll(const std::string& bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t put = write(STDOUT_FILENO, data, left);
        if (put > 0) {
            data += put;
            left -= static_cast<std::size_t>(put);
        } else if (put < 0 && errno == EAGAIN) {
            pollfd out{STDOUT_FILENO, POLLOUT, 0};
            poll(&out, 1, -1);
        } else if (!(put < 0 && errno == EINTR)) {
            // The terminal has gone; reading keys finds that out.
            return;
        }
    }
}

// On a cleared screen in the terminal's own colours, each line of the
// message from the start of a row, cut to the rows the terminal has.
void ShowSizeMessage() {
    if (mirror.messageRows == LINES && mirror.messageColumns == COLS) return;
    std::string& out = mirror.bytes;
    out.clear();
    EncoderLeave(mirror.encoder, out);
    char size[64];
    std::snprintf(size, sizeof size, "Potrzeba %dx%d, jest %dx%d.", kScreenWidth, kScreenHeight,
                  COLS, LINES);
    const std::string message[] = {"Okno terminala jest za male.", size, "Powieksz okno."};
    const int width = COLS > 0 ? COLS : 1;
    int row = 0;
    for (const std::string& line : message) {
        for (std::size_t at = 0; at < line.size() && row < LINES; at += width, ++row) {
            // Never into the bottom-right cell, which would scroll.
            const int room = row == LINES - 1 ? width - 1 : width;
            mirror.encoder.codes.expand(out, mirror.encoder.codes.moveTo, row, 0);
            out.append(line, at, static_cast<std::size_t>(room));
        }
    }
    WriteAll(out);
    mirror.messageRows = LINES;
    mirror.messageColumns = COLS;
}

}  // namespace

void ScreenBegin(ColourDepth depth, bool utf8) {
    mirror.forms = TerminfoCellForms(depth, utf8);
    mirror.encoder.codes = TerminfoCodes(depth, utf8);
}

void ScreenForget() {
    EncoderForget(mirror.encoder);
    mirror.messageRows = 0;
    // Curses is left nothing to draw of its own; were it to, it would clear
    // the screen first.
    untouchwin(stdscr);
    clearok(curscr, FALSE);
    clearok(newscr, FALSE);
}

void ScreenLeave() {
    mirror.bytes.clear();
    EncoderLeave(mirror.encoder, mirror.bytes);
    WriteAll(mirror.bytes);
    mirror.messageRows = 0;
}

bool ScreenFits() {
    return COLS >= kScreenWidth && LINES >= kScreenHeight;
}

void ScreenShow() {
    if (!ScreenFits()) {
        ShowSizeMessage();
        return;
    }
    mirror.messageRows = 0;
    const int row = console::state.cursorY - 1, column = console::state.cursorX - 1;
    // The program shows the screen whenever it waits; mostly nothing has changed.
    if (mirror.givenKnown && mirror.encoder.shownKnown && row == mirror.cursorRow &&
        column == mirror.cursorColumn &&
        std::memcmp(mirror.given, console::state.cells, sizeof mirror.given) == 0)
        return;
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            const Cell cell = console::state.cells[y][x];
            Cell& given = mirror.given[y][x];
            if (mirror.givenKnown && cell.ch == given.ch && cell.fg == given.fg &&
                cell.bg == given.bg)
                continue;
            mirror.cells[y][x] = OutputCellOf(cell, mirror.forms);
            given = cell;
        }
    }
    mirror.givenKnown = true;
    mirror.cursorRow = row;
    mirror.cursorColumn = column;
    mirror.bytes.clear();
    EncodeFrame(mirror.encoder, mirror.cells, row, column, mirror.bytes);
    WriteAll(mirror.bytes);
}

}  // namespace globika::terminal
