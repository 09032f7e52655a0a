// Output of the terminal backend. `shown` is a copy of the cells that the
// terminal was last given; ScreenShow hands curses only the cells that differ
// from it and then updates the terminal once. Colour pairs are made as cells
// first need them, since an 8-colour terminal has only 64.
#include "terminal/screen.h"

#include <curses.h>

#include <cstdio>
#include <cwchar>

#include "console/charset.h"
#include "console/console.h"

namespace {

struct PairSlot {
    int fg;
    int bg;
};

struct Screen {
    ColourDepth depth = ColourDepth::kMono;
    bool utf8 = false;
    bool unicodeFits[256] = {};  // the character takes exactly one column
    Cell shown[kScreenHeight][kScreenWidth];
    bool shownValid = false;
    short pairOfPc[16][8] = {};  // 0 = not made yet
    PairSlot pairs[16 * 8];
    int pairCount = 0;
};

Screen mirror;

// The pair for a PC colour pair, made on first use; 0 (the terminal's own
// colours) when there are no colours or no pairs left.
short PairFor(uint8_t fg, uint8_t bg, const Ink& ink) {
    if (mirror.depth == ColourDepth::kMono) return 0;
    short& cached = mirror.pairOfPc[fg & 15][bg & 7];
    if (cached != 0) return cached;
    for (int i = 0; i < mirror.pairCount; ++i) {
        if (mirror.pairs[i].fg == ink.fg && mirror.pairs[i].bg == ink.bg) {
            cached = static_cast<short>(i + 1);
            return cached;
        }
    }
    if (mirror.pairCount + 1 >= COLOR_PAIRS) return 0;
    const int pair = mirror.pairCount + 1;
    if (init_extended_pair(pair, ink.fg, ink.bg) == ERR) return 0;
    mirror.pairs[mirror.pairCount++] = PairSlot{ink.fg, ink.bg};
    cached = static_cast<short>(pair);
    return cached;
}

void PutCell(int y, int x, Cell cell) {
    Glyph glyph = GlyphOf(cell, mirror.utf8, mirror.depth);
    if (mirror.utf8 && cell.fg != cell.bg && !mirror.unicodeFits[cell.ch])
        glyph.ch = static_cast<char32_t>(Cp437AsciiStandIn(cell.ch));
    const Ink ink = InkOf(cell.fg, cell.bg, mirror.depth);
    attr_t attrs = A_NORMAL;
    if (ink.bold) attrs |= A_BOLD;
    if (ink.reverse != glyph.reverse) attrs |= A_REVERSE;
    wchar_t text[2] = {static_cast<wchar_t>(glyph.ch), 0};
    if (glyph.acs != 0) {
        const chtype line = NCURSES_ACS(glyph.acs);
        text[0] = static_cast<wchar_t>(line & A_CHARTEXT);
        attrs |= line & (A_ATTRIBUTES & ~A_COLOR);
    }
    cchar_t out;
    setcchar(&out, text, attrs, PairFor(cell.fg, cell.bg, ink), nullptr);
    // The bottom-right cell reports an error because the cursor cannot move
    // past it; the cell is written all the same.
    mvwadd_wch(stdscr, y, x, &out);
}

void ShowSizeMessage() {
    char size[64];
    std::snprintf(size, sizeof size, "Potrzeba %dx%d, jest %dx%d.", kScreenWidth, kScreenHeight,
                  COLS, LINES);
    const char* lines[] = {"Okno terminala jest za male.", size, "Powieksz okno."};
    werase(stdscr);
    int row = 0;
    for (const char* line : lines) {
        mvwaddstr(stdscr, row, 0, line);
        row = getcury(stdscr) + 1;
    }
    mirror.shownValid = false;
}

}  // namespace

void ScreenBegin(ColourDepth depth, bool utf8) {
    mirror.depth = depth;
    mirror.utf8 = utf8;
    for (int code = 0; code < 256; ++code)
        mirror.unicodeFits[code] = wcwidth(static_cast<wchar_t>(kCp437ToUnicode[code])) == 1;
}

void ScreenForget() {
    mirror.shownValid = false;
    werase(stdscr);
    clearok(curscr, TRUE);
}

bool ScreenFits() {
    return COLS >= kScreenWidth && LINES >= kScreenHeight;
}

void ScreenShow() {
    if (!ScreenFits()) {
        ShowSizeMessage();
    } else {
        for (int y = 0; y < kScreenHeight; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) {
                const Cell cell = console.cells[y][x];
                Cell& was = mirror.shown[y][x];
                if (mirror.shownValid && cell.ch == was.ch && cell.fg == was.fg &&
                    cell.bg == was.bg)
                    continue;
                PutCell(y, x, cell);
                was = cell;
            }
        }
        mirror.shownValid = true;
        wmove(stdscr, console.cursorY - 1, console.cursorX - 1);
    }
    wnoutrefresh(stdscr);
    doupdate();
}
