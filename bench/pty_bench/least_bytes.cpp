// The least encoding is found exactly, by dynamic programming over the cells
// of each row that has changes: a state is the pen, the cursor position and
// whether the cursor stands on the next cell to write; each cell is either
// written (after a move, if the cursor is elsewhere, and an SGR, if the pen
// does not suit it) or, when it looks the same as before, passed over.
#include "bench/pty_bench/least_bytes.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

namespace globika::bench {

namespace {

// How a cell looks, with reversed colours swapped where they can be and what
// does not show on a blank cleared.
struct Look {
    char32_t ch = U' ';
    Colour fg;
    Colour bg;
    bool bold = false;
    bool reverse = false;
    bool blank = true;
};

Look LookOf(const ModelCell& cell) {
    Look look{cell.ch == 0 ? U' ' : cell.ch, cell.fg, cell.bg, cell.bold, cell.reverse, false};
    if (look.reverse && look.fg.kind != Colour::kDefault && look.bg.kind != Colour::kDefault) {
        std::swap(look.fg, look.bg);
        look.reverse = false;
    }
    look.blank = look.ch == U' ' && !look.reverse;
    if (look.blank) {
        look.fg = Colour{};
        look.bold = false;
    }
    return look;
}

bool SameLook(const Look& a, const Look& b) {
    if (a.ch != b.ch || !(a.bg == b.bg) || a.reverse != b.reverse || a.blank != b.blank)
        return false;
    return a.blank || (a.fg == b.fg && a.bold == b.bold);
}

bool SamePen(const Pen& a, const Pen& b) {
    return a.fg == b.fg && a.bg == b.bg && a.bold == b.bold && a.reverse == b.reverse;
}

int Digits(int n) {
    int digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

// The length of the SGR parameter that sets a colour: 3x/9x/38;5;n/38;2;r;g;b
// for text, 4x/10x/48;5;n/48;2;r;g;b for the background, 39/49 for default.
int ColourParam(Colour colour, bool background) {
    switch (colour.kind) {
        case Colour::kDefault:
            return 2;
        case Colour::kIndexed:
            if (colour.value < 8) return 2;
            if (colour.value < 16) return background ? 3 : 2;
            return 5 + Digits(static_cast<int>(colour.value));
        case Colour::kRgb:
            return 5 + Digits(static_cast<int>(colour.value >> 16)) +
                   Digits(static_cast<int>((colour.value >> 8) & 255)) +
                   Digits(static_cast<int>(colour.value & 255)) + 2;
    }
    return 0;
}

// ESC [ params m, with the parameters joined by semicolons.
int Sgr(int params, int paramBytes) {
    return params == 0 ? 0 : 3 + paramBytes + params - 1;
}

// Changing only what differs.
int SgrChange(const Pen& from, const Pen& to) {
    int params = 0, bytes = 0;
    auto add = [&](int length) {
        ++params;
        bytes += length;
    };
    if (!(from.fg == to.fg)) add(ColourParam(to.fg, false));
    if (!(from.bg == to.bg)) add(ColourParam(to.bg, true));
    if (from.bold != to.bold) add(to.bold ? 1 : 2);
    if (from.reverse != to.reverse) add(to.reverse ? 1 : 2);
    return Sgr(params, bytes);
}

// A reset (the empty first parameter) followed by what is not default.
int SgrReset(const Pen& to) {
    int bytes = 3;
    if (to.fg.kind != Colour::kDefault) bytes += 1 + ColourParam(to.fg, false);
    if (to.bg.kind != Colour::kDefault) bytes += 1 + ColourParam(to.bg, true);
    if (to.bold) bytes += 2;
    if (to.reverse) bytes += 2;
    return bytes;
}

// The shortest move of the cursor; columns past 80 stand for the cursor left
// on column 80 after writing it.
int MoveCost(int fromRow, int fromColumn, int row, int column) {
    fromColumn = std::min(fromColumn, kColumns);
    if (fromRow == row && fromColumn == column) return 0;
    auto csi = [](int n, bool defaultIsOne) {
        return 3 + (defaultIsOne && n == 1 ? 0 : Digits(n));
    };
    int best = 3;  // CUP: ESC [ row ; column H, with 1s left out
    if (row != 1 || column != 1) best += row == 1 ? 0 : Digits(row);
    if (column != 1) best += 1 + Digits(column);
    if (fromRow == row) {
        best = std::min(best, column == 1 ? 1 : csi(column, true));  // CR, CHA
        const int n = column - fromColumn;
        best = std::min(best, csi(n > 0 ? n : -n, true));  // CUF, CUB
    }
    if (fromColumn == column) {
        best = std::min(best, csi(row, true));  // VPA
        const int n = row - fromRow;
        best = std::min(best, csi(n > 0 ? n : -n, true));  // CUD, CUU
    }
    return best;
}

int Utf8Bytes(char32_t ch) {
    if (ch < 0x80) return 1;
    if (ch < 0x800) return 2;
    if (ch < 0x10000) return 3;
    return 4;
}

struct State {
    int pen;
    int row;
    int column;
    bool writing;  // the cursor stands on the next cell of this row
    long cost;
};

// Pens met while encoding one update, by number.
struct Pens {
    std::vector<Pen> list;
    int Id(const Pen& pen) {
        for (size_t i = 0; i < list.size(); ++i)
            if (SamePen(list[i], pen)) return static_cast<int>(i);
        list.push_back(pen);
        return static_cast<int>(list.size()) - 1;
    }
};

// Keeps the cheapest state for each pen, position and writing flag, and
// drops states that cost more than any other plus the dearest way of turning
// it into them (a full cursor move and a full SGR).
struct Frontier {
    std::vector<State> states;
    std::unordered_map<uint64_t, size_t> index;

    void Add(const State& state) {
        const uint64_t key = (static_cast<uint64_t>(state.pen) << 24) |
                             (static_cast<uint64_t>(state.row) << 16) |
                             (static_cast<uint64_t>(state.column) << 1) | (state.writing ? 1 : 0);
        auto [it, fresh] = index.try_emplace(key, states.size());
        if (fresh)
            states.push_back(state);
        else if (state.cost < states[it->second].cost)
            states[it->second] = state;
    }

    void Prune() {
        constexpr long kSlack = 80;
        long best = states.empty() ? 0 : states[0].cost;
        for (const State& state : states)
            best = std::min(best, state.cost);
        std::erase_if(states, [&](const State& state) { return state.cost > best + kSlack; });
        index.clear();
    }
};

}  // namespace

long LeastBytes(const ModelScreen& before, const ModelScreen& after, Pen& pen) {
    Pens pens;
    std::vector<State> states{{pens.Id(pen), before.cursorRow, before.cursorColumn, false, 0}};
    Frontier next;
    for (int row = 1; row <= kRows; ++row) {
        Look looks[kColumns];
        bool changed[kColumns];
        bool any = false;
        for (int c = 0; c < kColumns; ++c) {
            looks[c] = LookOf(after.cells[row - 1][c]);
            changed[c] = !SameLook(LookOf(before.cells[row - 1][c]), looks[c]);
            any = any || changed[c];
        }
        if (!any) continue;
        for (State& state : states)
            state.writing = false;
        for (int column = 1; column <= kColumns; ++column) {
            const Look& look = looks[column - 1];
            const bool differs = changed[column - 1];
            next.states.clear();
            for (const State& state : states) {
                if (differs || state.writing) {
                    const long base =
                        state.cost +
                        (state.writing ? 0 : MoveCost(state.row, state.column, row, column));
                    const Pen from = pens.list[state.pen];
                    Pen changedPen = from;
                    changedPen.bg = look.bg;
                    changedPen.reverse = look.reverse;
                    if (!look.blank) {
                        changedPen.fg = look.fg;
                        changedPen.bold = look.bold;
                    }
                    const int change = SgrChange(from, changedPen);
                    const long written = base + Utf8Bytes(look.ch);
                    next.Add({pens.Id(changedPen), row, column + 1, true, written + change});
                    if (change > 0) {
                        Pen resetPen;
                        resetPen.bg = look.bg;
                        resetPen.reverse = look.reverse;
                        if (!look.blank) {
                            resetPen.fg = look.fg;
                            resetPen.bold = look.bold;
                        }
                        next.Add({pens.Id(resetPen), row, column + 1, true,
                                  written + SgrReset(resetPen)});
                    }
                }
                if (!differs) {
                    next.Add({state.pen, state.writing ? row : state.row,
                              state.writing ? column : state.column, false, state.cost});
                }
            }
            next.Prune();
            std::swap(states, next.states);
        }
    }
    long best = -1;
    int bestPen = 0;
    for (const State& state : states) {
        const long cost =
            state.cost + MoveCost(state.row, state.column, after.cursorRow, after.cursorColumn);
        if (best < 0 || cost < best) {
            best = cost;
            bestPen = state.pen;
        }
    }
    pen = pens.list[bestPen];
    return best;
}

}  // namespace globika::bench
