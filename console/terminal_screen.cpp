// Output of the terminal backend. The console's cells become the cells the
// terminal is to show (colours and characters chosen by terminal_maps), and
// the encoder of terminal_output.h turns the difference from what it shows
// into bytes, which go out in one write per update. The terminal library
// keeps the modes, the keys and the message shown when the terminal is too
// small: before it writes, the pen goes back to normal, as it expects, and
// after, the encoder forgets what the terminal shows and draws it anew.
#include "console/terminal_screen.h"

#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cwchar>
#include <string>

#include "console/charset.h"
#include "console/console.h"
#include "console/terminal_output.h"

namespace {

// The fixed sequences, without padding, which terminal emulators do not need.
struct FixedCodes {
    std::string clear, normal, bold, reverse, acsOn, acsOff, marginsOff, marginsOn, carriageReturn;
};

struct Screen {
    ColourDepth depth = ColourDepth::kMono;
    bool utf8 = false;
    bool unicodeFits[256] = {};  // the character takes exactly one column
    FixedCodes fixed;
    // The terminal's byte for each letter of the VT100 line-drawing set.
    char lineDrawing[128] = {};
    TerminalOutput output;
    OutputCell cells[kScreenHeight][kScreenWidth];
    std::string bytes;
};

Screen mirror;

void AppendWithoutPadding(std::string& out, const char* sequence) {
    for (const char* p = sequence; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            while (*p != '\0' && *p != '>')
                ++p;
            if (*p == '\0') break;
            continue;
        }
        out += *p;
    }
}

bool Present(const char* sequence) {
    return sequence != nullptr && sequence != reinterpret_cast<char*>(-1);
}

// A parameterised capability, or null.
const char* Parameterised(const char* name) {
    const char* value = tigetstr(name);
    return Present(value) ? value : nullptr;
}

// A fixed capability kept in `store`, or null.
const char* Fixed(const char* name, std::string& store) {
    const char* value = tigetstr(name);
    if (!Present(value)) return nullptr;
    AppendWithoutPadding(store, value);
    return store.c_str();
}

void ExpandCapability(std::string& out, const char* capability, int a, int b) {
    const char* expanded = tiparm(capability, a, b);
    if (expanded != nullptr) AppendWithoutPadding(out, expanded);
}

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

// Gives the terminal its normal attributes and colours back, as the terminal
// library believes them to be.
void ReleasePen() {
    mirror.bytes.clear();
    OutputRelease(mirror.output, mirror.bytes);
    WriteAll(mirror.bytes);
}

OutputCell CellFor(Cell cell) {
    Glyph glyph = GlyphOf(cell, mirror.utf8);
    if (mirror.utf8 && cell.fg != cell.bg && !mirror.unicodeFits[cell.ch])
        glyph.ch = static_cast<char32_t>(Cp437AsciiStandIn(cell.ch));
    const Ink ink = InkOf(cell.fg, cell.bg, mirror.depth);
    OutputCell out;
    out.ch = glyph.ch;
    out.fg = ink.fg;
    out.bg = ink.bg;
    out.bold = ink.bold;
    out.reverse = ink.reverse != glyph.reverse;
    if (glyph.acs != 0) {
        // The terminal library knows which letters the terminal draws, and
        // stands in ASCII for the others.
        const chtype line = NCURSES_ACS(glyph.acs);
        out.acs = (line & A_ALTCHARSET) != 0;
        out.ch = out.acs ? static_cast<unsigned char>(mirror.lineDrawing[glyph.acs & 127])
                         : static_cast<char32_t>(line & A_CHARTEXT);
    }
    return out;
}

void ShowSizeMessage() {
    ReleasePen();
    // The terminal library believes the cursor is where its own output left
    // it; a move from "unknown" puts it, and that belief, at the top left.
    mvcur(-1, -1, 0, 0);
    std::fflush(stdout);
    char size[64];
    std::snprintf(size, sizeof size, "Potrzeba %dx%d, jest %dx%d.", kScreenWidth, kScreenHeight,
                  COLS, LINES);
    const char* message[] = {"Okno terminala jest za male.", size, "Powieksz okno."};
    clearok(curscr, TRUE);
    werase(stdscr);
    int row = 0;
    for (const char* line : message) {
        mvwaddstr(stdscr, row, 0, line);
        row = getcury(stdscr) + 1;
    }
    wnoutrefresh(stdscr);
    doupdate();
    OutputForget(mirror.output);
}

}  // namespace

void ScreenBegin(ColourDepth depth, bool utf8) {
    mirror.depth = depth;
    mirror.utf8 = utf8;
    for (int code = 0; code < 256; ++code)
        mirror.unicodeFits[code] = wcwidth(static_cast<wchar_t>(kCp437ToUnicode[code])) == 1;
    for (int letter = 0; letter < 128; ++letter)
        mirror.lineDrawing[letter] = static_cast<char>(letter);
    if (const char* pairs = Parameterised("acsc")) {
        for (const char* p = pairs; p[0] != '\0' && p[1] != '\0'; p += 2)
            mirror.lineDrawing[p[0] & 127] = p[1];
    }
    FixedCodes& fixed = mirror.fixed;
    TerminalCodes& codes = mirror.output.codes;
    codes.expand = ExpandCapability;
    codes.moveTo = Parameterised("cup");
    codes.column = Parameterised("hpa");
    codes.forward = Parameterised("cuf");
    if (depth != ColourDepth::kMono) {
        codes.foreground = Parameterised("setaf");
        codes.background = Parameterised("setab");
    }
    codes.repeat = Parameterised("rep");
    codes.clear = Fixed("clear", fixed.clear);
    codes.normal = Fixed("sgr0", fixed.normal);
    codes.bold = Fixed("bold", fixed.bold);
    codes.reverse = Fixed("rev", fixed.reverse);
    codes.acsOn = Fixed("smacs", fixed.acsOn);
    codes.acsOff = Fixed("rmacs", fixed.acsOff);
    codes.marginsOff = Fixed("rmam", fixed.marginsOff);
    codes.marginsOn = Fixed("smam", fixed.marginsOn);
    codes.carriageReturn = Fixed("cr", fixed.carriageReturn);
    codes.clearsInColour = tigetflag("bce") > 0;
    codes.autoMargin = tigetflag("am") > 0;
    codes.wrapDeferred = tigetflag("xenl") > 0;
    codes.utf8 = utf8;
    mirror.bytes.reserve(16384);
}

void ScreenForget() {
    OutputForget(mirror.output);
    // The encoder clears and draws the whole screen itself, so the terminal
    // library is left nothing to draw: it would clear first (at start, after
    // a resize or a resume), and where erasing does not fill in the current
    // colour, by writing every cell.
    untouchwin(stdscr);
    clearok(curscr, FALSE);
    clearok(newscr, FALSE);
}

void ScreenRelease() {
    ReleasePen();
}

bool ScreenFits() {
    return COLS >= kScreenWidth && LINES >= kScreenHeight;
}

void ScreenShow() {
    if (!ScreenFits()) {
        ShowSizeMessage();
        return;
    }
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            mirror.cells[y][x] = CellFor(console.cells[y][x]);
    mirror.bytes.clear();
    OutputFrame(mirror.output, mirror.cells, console.cursorY - 1, console.cursorX - 1,
                mirror.bytes);
    WriteAll(mirror.bytes);
}
