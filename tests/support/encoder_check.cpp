// Input: operations one after another, each an operation byte (taken modulo
// 8) and its arguments, on a screen of code page 437 cells that starts blank
// in light grey on black; row and column bytes are taken modulo 25 and 80,
// except that a row byte from 0x80 places the cell or cursor near the cursor
// (row 1 up to 1 down, column 3 left to 3 right, as typing and taking back
// do); colour bytes as text colour (low 4 bits) and background (next 3 bits):
//   0 a cell     row, column, character, colours
//   1 a run      row, column, length, character, colours: the cell and those
//                after it on its row, as frames and rules are drawn
//   2 text       row, column, colours, length, then that many characters
//   3 a clear    colours: every cell a blank
//   4 the corner character, colours: the bottom-right cell
//   5 an update  row, column of the cursor: the encoder brings the terminal
//                up to date, and the model is checked
//   6 a redraw   pattern byte: the terminal shows something else, as after a
//                resume or a resize, and the encoder forgets what it showed
//   7 a screen   pattern byte: a whole new screen of text in a few colours
// At the end, one more update, and then the terminal is left: the model must
// show a cleared screen in its own colours, with its pen back to normal.
#include "tests/support/encoder_check.h"

// libvterm before term.h, whose capability names are macros.
#include <vterm.h>
// clang-format off
#include <curses.h>
#include <term.h>
// clang-format on
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cwchar>
#include <map>
#include <random>
#include <string>

#include "console/charset.h"
#include "terminal/encoder.h"
#include "terminal/terminfo.h"
#include "tests/support/vterm_input.h"

namespace globika::tests {

using namespace globika::console;
using namespace globika::terminal;

const EncoderCase kEncoderCases[] = {
    {"xterm-256color", true, ColourDepth::k256},
    {"xterm-256color", false, ColourDepth::k256},
    {"tmux-256color", true, ColourDepth::k256},
    {"tmux-256color", false, ColourDepth::k256},
    {"screen", true, ColourDepth::k8},
    {"screen", false, ColourDepth::k8},
    {"linux", true, ColourDepth::k8},
    {"linux", false, ColourDepth::k8},
    {"xterm-direct", true, ColourDepth::kDirect},
    {"xterm-direct", false, ColourDepth::kDirect},
    {"xterm-16color", true, ColourDepth::k16},
    {"xterm", true, ColourDepth::k8},
    {"vt100", true, ColourDepth::kMono},
    {"vt100", false, ColourDepth::kMono},
    {"xterm-256color", true, ColourDepth::kMono},
    // No alternate character set: line characters outside UTF-8 as ASCII.
    {"xterm-r5", false, ColourDepth::kMono},
};
const std::size_t kEncoderCaseCount = std::size(kEncoderCases);

namespace {

using Screen = Cell[kScreenHeight][kScreenWidth];

// A colour as a person sees it: the terminal's own text colour or
// background, an entry of its palette, or an RGB value.
enum class ColourKind : uint8_t { kOwnText, kOwnBackground, kPalette, kRgb };
struct SeenColour {
    ColourKind kind;
    uint32_t value = 0;
    bool operator==(const SeenColour&) const = default;
};

// A cell as a person sees it: reversed colours already swapped.
struct Sight {
    char32_t ch;
    SeenColour fg, bg;
    bool bold;
};

// A blank shows only its background.
bool SameSight(const Sight& a, const Sight& b) {
    if (a.ch != b.ch || !(a.bg == b.bg)) return false;
    return a.ch == U' ' || (a.fg == b.fg && a.bold == b.bold);
}

// What the VT100 line-drawing letters 0x60-0x7E draw.
constexpr char32_t kLineDrawing[31] = {
    0x25C6, 0x2592, 0x2409, 0x240C, 0x240D, 0x240A, 0x00B0, 0x00B1, 0x2424, 0x240B, 0x2518,
    0x2510, 0x250C, 0x2514, 0x253C, 0x23BA, 0x23BB, 0x2500, 0x23BC, 0x23BD, 0x251C, 0x2524,
    0x2534, 0x252C, 0x2502, 0x2264, 0x2265, 0x03C0, 0x2260, 0x00A3, 0x00B7,
};

bool Has(const char* capability) {
    const char* value = tigetstr(capability);
    return value != nullptr && value != reinterpret_cast<char*>(-1);
}

// The terminal's own view of what it can draw, straight from terminfo.
struct Abilities {
    bool lineLetters[128] = {};
    bool bold = false;
    bool reverse = false;
};

Abilities AbilitiesOfTerminal() {
    Abilities abilities;
    if (Has("smacs") && Has("rmacs") && Has("acsc")) {
        for (const char* p = tigetstr("acsc"); p[0] != '\0' && p[1] != '\0'; p += 2)
            abilities.lineLetters[p[0] & 127] = true;
    }
    abilities.bold = Has("bold");
    abilities.reverse = Has("rev");
    return abilities;
}

SeenColour TerminalColour(int value, ColourDepth depth, ColourKind own) {
    if (value < 0) return SeenColour{own};
    return SeenColour{depth == ColourDepth::kDirect ? ColourKind::kRgb : ColourKind::kPalette,
                      static_cast<uint32_t>(value)};
}

// How the cell should look, by the tables of maps.h.
Sight Intended(Cell cell, const EncoderCase& c, const Abilities& abilities) {
    const OutputGlyph glyph = OutputGlyphOf(cell, c.utf8, c.depth);
    const Ink ink = InkOf(cell.fg, cell.bg, c.depth);
    Sight sight;
    sight.ch = glyph.ch;
    if (glyph.acs != 0) {
        const int letter = glyph.acs & 127;
        sight.ch = abilities.lineLetters[letter] && letter >= 0x60 && letter < 0x7F
                       ? kLineDrawing[letter - 0x60]
                       : static_cast<char32_t>(Cp437AsciiStandIn(cell.ch));
    } else if (c.utf8 && sight.ch >= 0x80 && wcwidth(static_cast<wchar_t>(sight.ch)) != 1) {
        sight.ch = static_cast<char32_t>(Cp437AsciiStandIn(cell.ch));
    }
    sight.fg = TerminalColour(ink.fg, c.depth, ColourKind::kOwnText);
    sight.bg = TerminalColour(ink.bg, c.depth, ColourKind::kOwnBackground);
    sight.bold = ink.bold && abilities.bold;
    if (ink.reverse != glyph.reverse && abilities.reverse) std::swap(sight.fg, sight.bg);
    return sight;
}

SeenColour ModelColour(const VTermColor& colour, bool background) {
    if (background ? VTERM_COLOR_IS_DEFAULT_BG(&colour) : VTERM_COLOR_IS_DEFAULT_FG(&colour))
        return SeenColour{background ? ColourKind::kOwnBackground : ColourKind::kOwnText};
    if (VTERM_COLOR_IS_INDEXED(&colour))
        return SeenColour{ColourKind::kPalette, colour.indexed.idx};
    return SeenColour{ColourKind::kRgb, (uint32_t{colour.rgb.red} << 16) |
                                            (uint32_t{colour.rgb.green} << 8) | colour.rgb.blue};
}

Sight ModelSight(VTermScreen* screen, int row, int column) {
    VTermScreenCell cell;
    vterm_screen_get_cell(screen, VTermPos{row, column}, &cell);
    Sight sight;
    sight.ch = cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
    sight.fg = ModelColour(cell.fg, false);
    sight.bg = ModelColour(cell.bg, true);
    sight.bold = cell.attrs.bold;
    if (cell.attrs.reverse) std::swap(sight.fg, sight.bg);
    return sight;
}

std::string Describe(const Sight& sight) {
    auto colour = [](const SeenColour& c) {
        char text[24];
        switch (c.kind) {
            case ColourKind::kOwnText:
                return std::string("own text");
            case ColourKind::kOwnBackground:
                return std::string("own background");
            case ColourKind::kPalette:
                std::snprintf(text, sizeof text, "%u", c.value);
                return std::string(text);
            case ColourKind::kRgb:
                std::snprintf(text, sizeof text, "#%06X", c.value);
                return std::string(text);
        }
        return std::string();
    };
    char ch[16];
    std::snprintf(ch, sizeof ch, "U+%04X", static_cast<unsigned>(sight.ch));
    return std::string(ch) + " in " + colour(sight.fg) + " on " + colour(sight.bg) +
           (sight.bold ? ", bold" : "");
}

std::string Escaped(const std::string& bytes) {
    std::string text;
    for (unsigned char b : bytes) {
        if (text.size() > 600) return text + "...";
        if (b >= 0x20 && b < 0x7F && b != '\\') {
            text += static_cast<char>(b);
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", b);
            text += code;
        }
    }
    return text;
}

struct Reader {
    const uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    bool AtEnd() const { return at >= size; }
    uint8_t Byte() { return AtEnd() ? 0 : data[at++]; }
    // A row and a column, absolute or near `row`, `column`.
    void Place(int& row, int& column) {
        const uint8_t r = Byte(), c = Byte();
        if (r < 0x80) {
            row = r % kScreenHeight;
            column = c % kScreenWidth;
            return;
        }
        row = std::clamp(row + r % 3 - 1, 0, kScreenHeight - 1);
        column = std::clamp(column + c % 7 - 3, 0, kScreenWidth - 1);
    }
    Cell Colours(uint8_t ch) {
        const uint8_t colours = Byte();
        return Cell{ch, static_cast<uint8_t>(colours & 15),
                    static_cast<uint8_t>((colours >> 4) & 7)};
    }
};

// What the terminal shows after other output: text in assorted colours and
// attributes, the terminal's alternate set left on now and then, and the
// cursor somewhere.
void ScribbleOnModel(VTerm* vt, VtermInput& input, uint8_t pattern) {
    const std::string acsOn = Has("smacs") ? tigetstr("smacs") : "";
    const std::string acsOff = Has("rmacs") ? tigetstr("rmacs") : "";
    std::string bytes = "\x1b[H";
    uint32_t state = pattern * 2654435761u + 1;
    auto next = [&] {
        state = state * 1103515245u + 12345u;
        return state >> 16;
    };
    for (int i = 0; i < kScreenHeight * kScreenWidth - 1; ++i) {
        if (next() % 16 == 0) {
            const std::string pens[] = {"\x1b[31m", "\x1b[44m", "\x1b[1m",        "\x1b[7m",
                                        "\x1b[m",   acsOn,      "\x1b[38;5;200m", acsOff};
            bytes += pens[next() % std::size(pens)];
        }
        bytes += static_cast<char>(0x21 + next() % 94);
    }
    char move[16];
    std::snprintf(move, sizeof move, "\x1b[%u;%uH", 1 + next() % kScreenHeight,
                  1 + next() % kScreenWidth);
    bytes += move;
    FeedVterm(vt, input, bytes.data(), bytes.size());
}

// A screen as the game draws them: rows of text and blanks in a few colours.
void NewScreen(Screen& screen, uint8_t pattern) {
    uint32_t state = pattern * 2246822519u + 7;
    auto next = [&] {
        state = state * 1103515245u + 12345u;
        return state >> 16;
    };
    const Cell paper{' ', static_cast<uint8_t>(next() % 16), static_cast<uint8_t>(next() % 8)};
    for (auto& row : screen) {
        Cell ink = paper;
        for (Cell& cell : row) {
            if (next() % 12 == 0)
                ink =
                    Cell{' ', static_cast<uint8_t>(next() % 16), static_cast<uint8_t>(next() % 8)};
            cell = ink;
            if (next() % 3 == 0) cell.ch = static_cast<uint8_t>(next() % 256);
        }
    }
}

}  // namespace

bool UseTerminal(const char* term) {
    static auto* loaded = new std::map<std::string, TERMINAL*>;
    auto found = loaded->find(term);
    if (found == loaded->end()) {
        int error = 0;
        if (setupterm(term, STDOUT_FILENO, &error) != OK) return false;
        found = loaded->emplace(term, cur_term).first;
    }
    set_curterm(found->second);
    return true;
}

std::string CheckEncoderUpdates(const EncoderCase& c, const uint8_t* data, std::size_t size,
                                std::string* sent) {
    static const bool localeSet = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
    if (!localeSet) return "no C.UTF-8 locale";
    if (!UseTerminal(c.term)) return std::string("no terminfo entry for ") + c.term;
    const Abilities abilities = AbilitiesOfTerminal();
    const CellForms forms = TerminfoCellForms(c.depth, c.utf8);
    Encoder encoder;
    encoder.codes = TerminfoCodes(c.depth, c.utf8);

    VTerm* vt = vterm_new(kScreenHeight, kScreenWidth);
    vterm_set_utf8(vt, c.utf8 ? 1 : 0);
    VTermScreen* model = vterm_obtain_screen(vt);
    vterm_screen_reset(model, 1);
    VtermInput input;
    ScribbleOnModel(vt, input, 0);

    Screen screen;
    OutputCell cells[kScreenHeight][kScreenWidth];
    std::string bytes, failure;
    int updates = 0;
    auto update = [&](int row, int column) {
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x)
                cells[y][x] = OutputCellOf(screen[y][x], forms);
        bytes.clear();
        EncodeFrame(encoder, cells, row, column, bytes);
        if (sent != nullptr) *sent += bytes;
        FeedVterm(vt, input, bytes.data(), bytes.size());
        ++updates;
        for (int y = 0; y < kScreenHeight && failure.empty(); ++y) {
            for (int x = 0; x < kScreenWidth && failure.empty(); ++x) {
                const Sight want = Intended(screen[y][x], c, abilities);
                const Sight got = ModelSight(model, y, x);
                if (SameSight(want, got)) continue;
                char where[96];
                std::snprintf(where, sizeof where,
                              "update %d, row %d column %d (code %d): ", updates, y + 1, x + 1,
                              screen[y][x].ch);
                failure = std::string(where) + "shows " + Describe(got) + ", wants " +
                          Describe(want) + "; the update's bytes: " + Escaped(bytes);
            }
        }
        VTermPos cursor;
        vterm_state_get_cursorpos(vterm_obtain_state(vt), &cursor);
        if (failure.empty() && (cursor.row != row || cursor.col != column)) {
            char where[96];
            std::snprintf(where, sizeof where,
                          "update %d: the cursor at %d,%d, wants %d,%d: ", updates, cursor.row + 1,
                          cursor.col + 1, row + 1, column + 1);
            failure = where + Escaped(bytes);
        }
    };

    Reader in{data, size};
    int cursorRow = 0, cursorColumn = 0;
    while (!in.AtEnd() && failure.empty()) {
        switch (in.Byte() % 8) {
            case 0: {
                int row = cursorRow, column = cursorColumn;
                in.Place(row, column);
                const uint8_t ch = in.Byte();
                screen[row][column] = in.Colours(ch);
                break;
            }
            case 1: {
                const int row = in.Byte() % kScreenHeight, column = in.Byte() % kScreenWidth;
                const int length = in.Byte();
                const uint8_t ch = in.Byte();
                const Cell cell = in.Colours(ch);
                for (int x = column; x < kScreenWidth && x < column + length; ++x)
                    screen[row][x] = cell;
                break;
            }
            case 2: {
                const int row = in.Byte() % kScreenHeight, column = in.Byte() % kScreenWidth;
                const Cell colours = in.Colours(' ');
                const int length = in.Byte() % 64;
                for (int k = 0; k < length; ++k) {
                    Cell cell = colours;
                    cell.ch = in.Byte();
                    if (column + k < kScreenWidth) screen[row][column + k] = cell;
                }
                break;
            }
            case 3: {
                const Cell blank = in.Colours(' ');
                for (auto& row : screen)
                    for (Cell& cell : row)
                        cell = blank;
                break;
            }
            case 4: {
                const uint8_t ch = in.Byte();
                screen[kScreenHeight - 1][kScreenWidth - 1] = in.Colours(ch);
                break;
            }
            case 5:
                in.Place(cursorRow, cursorColumn);
                update(cursorRow, cursorColumn);
                break;
            case 6:
                ScribbleOnModel(vt, input, in.Byte());
                EncoderForget(encoder);
                break;
            default:
                NewScreen(screen, in.Byte());
                break;
        }
    }
    if (failure.empty()) update(0, 0);
    if (failure.empty()) {
        bytes.clear();
        EncoderLeave(encoder, bytes);
        if (sent != nullptr) *sent += bytes;
        // What comes after must show as it is, in the terminal's own colours.
        bytes += "q";
        FeedVterm(vt, input, bytes.data(), bytes.size());
        VTermState* state = vterm_obtain_state(vt);
        VTermValue bold, reverse;
        vterm_state_get_penattr(state, VTERM_ATTR_BOLD, &bold);
        vterm_state_get_penattr(state, VTERM_ATTR_REVERSE, &reverse);
        const Sight blank{U' ', SeenColour{ColourKind::kOwnText},
                          SeenColour{ColourKind::kOwnBackground}, false};
        const Sight letter{U'q', SeenColour{ColourKind::kOwnText},
                           SeenColour{ColourKind::kOwnBackground}, false};
        for (int y = 0; y < kScreenHeight && failure.empty(); ++y) {
            for (int x = 0; x < kScreenWidth && failure.empty(); ++x) {
                const Sight want = y == 0 && x == 0 ? letter : blank;
                const Sight got = ModelSight(model, y, x);
                if (!SameSight(want, got) || !(got.fg == want.fg) || got.bold)
                    failure = "after leaving, row " + std::to_string(y + 1) + " column " +
                              std::to_string(x + 1) + " shows " + Describe(got) + ": " +
                              Escaped(bytes);
            }
        }
        if (failure.empty() && (bold.boolean || reverse.boolean))
            failure = "after leaving, the pen is still bold or reversed: " + Escaped(bytes);
    }
    vterm_free(vt);
    return failure.empty()
               ? failure
               : std::string(c.term) + (c.utf8 ? ", UTF-8" : ", not UTF-8") + ": " + failure;
}

std::vector<uint8_t> RandomUpdates(uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> data;
    for (int op = 0; op < 400; ++op) {
        const uint32_t kind = random() % 100;
        const uint8_t code = kind < 30   ? 0
                             : kind < 40 ? 1
                             : kind < 55 ? 2
                             : kind < 57 ? 3
                             : kind < 60 ? 4
                             : kind < 95 ? 5
                             : kind < 97 ? 6
                                         : 7;
        data.push_back(code);
        const int arguments = code == 2 ? 4 + 40 : 5;
        for (int a = 0; a < arguments; ++a)
            data.push_back(static_cast<uint8_t>(random()));
    }
    return data;
}

}  // namespace globika::tests
