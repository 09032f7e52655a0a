// Rows are sent top to bottom, each as runs of cells written left to right.
// A run starts at a cell that looks different from what the terminal shows
// and goes on over unchanged cells where writing them again costs no more
// than moving the cursor past them. A cell's colours are sent only when the
// pen in force does not suit it (a blank shows no text colour, so it keeps
// the one in force), with the SGR sequences of one change joined into one. A
// row of one repeated ASCII character goes out as one character and a repeat
// count where the terminal has that, and a screen drawn from scratch starts
// from a clear in the colour most of its blanks have.
#include "console/terminal_output.h"

#include <string_view>

namespace {

// Stands for a cell whose content is not known: it matches no cell.
constexpr char32_t kUnknown = 0xFFFFFFFF;

bool IsBlank(const OutputCell& cell) {
    return cell.ch == U' ' && !cell.acs && !cell.reverse;
}

bool LooksSame(const OutputCell& a, const OutputCell& b) {
    if (a.ch != b.ch || a.acs != b.acs || a.bg != b.bg || a.reverse != b.reverse) return false;
    return IsBlank(a) || (a.fg == b.fg && a.bold == b.bold);
}

// Writing `cell` with `pen` in force shows it as it should look.
bool Suits(const OutputCell& pen, const OutputCell& cell) {
    if (pen.bg != cell.bg || pen.reverse != cell.reverse || pen.acs != cell.acs) return false;
    return IsBlank(cell) || (pen.fg == cell.fg && pen.bold == cell.bold);
}

void AppendFixed(std::string& out, const char* sequence) {
    if (sequence != nullptr) out += sequence;
}

// ESC [ parameters m, with only digits and separators between.
bool IsSgr(std::string_view s) {
    if (s.size() < 3 || s[0] != '\x1b' || s[1] != '[' || s.back() != 'm') return false;
    for (char c : s.substr(2, s.size() - 3))
        if ((c < '0' || c > '9') && c != ';' && c != ':') return false;
    return true;
}

// Appends the sequences of one change of pen, joining an SGR sequence to the
// SGR sequence that ends what came before it in this change.
struct PenChange {
    std::string& out;
    std::size_t sgrAt = std::string::npos;  // where a joinable SGR sequence ends `out`

    void Put(std::string_view piece) {
        if (piece.empty()) return;
        if (sgrAt != std::string::npos && IsSgr(piece)) {
            out.pop_back();  // the 'm'
            if (out.size() == sgrAt + 2) out += '0';
            out += ';';
            const std::string_view parameters = piece.substr(2, piece.size() - 3);
            out += parameters.empty() ? std::string_view("0") : parameters;
            out += 'm';
            return;
        }
        const std::size_t at = out.size();
        out += piece;
        const std::size_t last = piece.rfind("\x1b[");
        sgrAt = last != std::string_view::npos && IsSgr(piece.substr(last)) ? at + last
                                                                            : std::string::npos;
    }
};

// Some terminals' sgr0 leaves the line-drawing set on.
bool NormalEndsLineDrawing(const TerminalCodes& codes) {
    return codes.acsOff == nullptr ||
           (codes.normal != nullptr &&
            std::string_view(codes.normal).find(codes.acsOff) != std::string_view::npos);
}

void Expand(const TerminalOutput& output, std::string& out, const char* capability, int a, int b) {
    if (capability != nullptr && output.codes.expand != nullptr)
        output.codes.expand(out, capability, a, b);
}

// Makes the pen suit `cell`.
void SetPen(TerminalOutput& output, const OutputCell& cell, std::string& out) {
    if (output.penKnown && Suits(output.pen, cell)) return;
    const TerminalCodes& codes = output.codes;
    OutputCell& pen = output.pen;
    const bool blank = IsBlank(cell);
    const bool reset = !output.penKnown || (pen.bold && !cell.bold && !blank) ||
                       (pen.reverse && !cell.reverse) || (pen.acs && !cell.acs && !codes.acsOff) ||
                       (cell.fg < 0 && pen.fg >= 0 && !blank) || (cell.bg < 0 && pen.bg >= 0);
    PenChange change{out};
    std::string piece;
    if (reset) {
        const bool acsWasOn = output.penKnown && pen.acs;
        change.Put(codes.normal ? codes.normal : "");
        if (acsWasOn && !NormalEndsLineDrawing(codes)) change.Put(codes.acsOff);
        pen = OutputCell{};
    } else if (pen.acs && !cell.acs) {
        change.Put(codes.acsOff);
        pen.acs = false;
    }
    OutputCell want = cell;
    if (blank) {
        // A blank shows neither its text colour nor boldness: keep the pen's.
        want.fg = pen.fg;
        want.bold = pen.bold;
    }
    if (want.bold && !pen.bold) change.Put(codes.bold ? codes.bold : "");
    if (want.reverse && !pen.reverse) change.Put(codes.reverse ? codes.reverse : "");
    if (want.acs && !pen.acs) change.Put(codes.acsOn ? codes.acsOn : "");
    if (want.fg >= 0 && want.fg != pen.fg) {
        Expand(output, piece, codes.foreground, want.fg, 0);
        change.Put(piece);
        piece.clear();
    }
    if (want.bg >= 0 && want.bg != pen.bg) {
        Expand(output, piece, codes.background, want.bg, 0);
        change.Put(piece);
    }
    want.ch = U' ';
    pen = want;
    output.penKnown = true;
}

// The shortest way the terminal has to take the cursor from where it is (if
// `known`, at `fromRow`, `fromColumn`) to `row`, `column`.
void MoveSequence(const TerminalOutput& output, bool known, int fromRow, int fromColumn, int row,
                  int column, std::string& move) {
    const TerminalCodes& codes = output.codes;
    Expand(output, move, codes.moveTo, row, column);
    if (!known || fromRow != row) return;
    std::string other;
    auto consider = [&] {
        if (!other.empty() && (move.empty() || other.size() < move.size())) move = other;
        other.clear();
    };
    if (column == 0 && codes.carriageReturn) other = codes.carriageReturn;
    consider();
    Expand(output, other, codes.column, column, 0);
    consider();
    if (column > fromColumn) Expand(output, other, codes.forward, column - fromColumn, 0);
    consider();
}

void MoveTo(TerminalOutput& output, int row, int column, std::string& out) {
    if (output.cursorKnown && output.row == row && output.column == column) return;
    std::string move;
    MoveSequence(output, output.cursorKnown, output.row, output.column, row, column, move);
    out += move;
    output.row = row;
    output.column = column;
    output.cursorKnown = true;
}

int CharacterBytes(const TerminalOutput& output, const OutputCell& cell) {
    if (cell.acs || !output.codes.utf8 || cell.ch < 0x80) return 1;
    return cell.ch < 0x800 ? 2 : cell.ch < 0x10000 ? 3 : 4;
}

void AppendCharacter(const TerminalOutput& output, const OutputCell& cell, std::string& out) {
    const char32_t ch = cell.ch;
    switch (CharacterBytes(output, cell)) {
        case 1:
            // A line-drawing character is the terminal's own byte.
            out += static_cast<char>(cell.acs || ch < 0x80 ? ch : U'?');
            break;
        case 2:
            out += static_cast<char>(0xC0 | (ch >> 6));
            out += static_cast<char>(0x80 | (ch & 0x3F));
            break;
        case 3:
            out += static_cast<char>(0xE0 | (ch >> 12));
            out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (ch & 0x3F));
            break;
        default:
            out += static_cast<char>(0xF0 | (ch >> 18));
            out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (ch & 0x3F));
            break;
    }
}

constexpr int kLastRow = kScreenHeight - 1;
constexpr int kLastColumn = kScreenWidth - 1;

// The bottom-right cell scrolls a terminal that wraps at once when it is
// written there; without a way to turn the wrap off, it is left alone.
bool Writable(const TerminalCodes& codes, int row, int column) {
    if (row != kLastRow || column != kLastColumn) return true;
    return !codes.autoMargin || codes.wrapDeferred || (codes.marginsOff && codes.marginsOn);
}

// Writes cells [from, to) of `row` with the cursor on `from`.
void WriteRun(TerminalOutput& output, const OutputCell (&cells)[kScreenWidth], int row, int from,
              int to, std::string& out) {
    const TerminalCodes& codes = output.codes;
    for (int column = from; column < to;) {
        const OutputCell& cell = cells[column];
        SetPen(output, cell, out);
        int count = 1;
        if (codes.repeat && !cell.acs && cell.ch < 0x80) {
            // Never up to the last column, where the cursor would wrap.
            while (column + count < to && column + count < kLastColumn &&
                   LooksSame(cells[column + count], cell))
                ++count;
        }
        std::string repeat;
        if (count > 1) Expand(output, repeat, codes.repeat, static_cast<int>(cell.ch), count);
        if (count > 1 && !repeat.empty() && static_cast<int>(repeat.size()) < count) {
            out += repeat;
        } else {
            count = 1;
            const bool corner =
                row == kLastRow && column == kLastColumn && codes.autoMargin && !codes.wrapDeferred;
            if (corner) AppendFixed(out, codes.marginsOff);
            AppendCharacter(output, cell, out);
            if (corner) AppendFixed(out, codes.marginsOn);
        }
        column += count;
    }
    output.row = row;
    output.column = to;
    // After the last column the cursor waits to wrap, or has wrapped.
    output.cursorKnown = to <= kLastColumn;
}

// Whether writing cells [from, to) of `row` again, with the pen that the cell
// before them leaves, costs no more than moving the cursor past them.
bool WorthCrossing(const TerminalOutput& output, const OutputCell (&cells)[kScreenWidth], int row,
                   int from, int to) {
    const OutputCell& pen = cells[from - 1];
    int cost = 0;
    for (int column = from; column < to; ++column) {
        const OutputCell& cell = cells[column];
        if (IsBlank(pen) ? !(IsBlank(cell) && cell.bg == pen.bg) : !Suits(pen, cell)) return false;
        cost += CharacterBytes(output, cell);
    }
    std::string move;
    MoveSequence(output, true, row, from, row, to, move);
    return cost <= static_cast<int>(move.size());
}

// Clears the terminal, in the background most blanks have where clearing
// fills in the current colour, and takes the cleared screen as shown.
void StartFromClear(TerminalOutput& output, const OutputCell (&cells)[kScreenHeight][kScreenWidth],
                    std::string& out) {
    const TerminalCodes& codes = output.codes;
    OutputCell blank;
    if (codes.clear != nullptr && codes.clearsInColour) {
        struct Count {
            int bg;
            int cells;
        };
        Count counts[16] = {};
        int kinds = 0;
        for (const auto& row : cells) {
            for (const OutputCell& cell : row) {
                if (!IsBlank(cell)) continue;
                int k = 0;
                while (k < kinds && counts[k].bg != cell.bg)
                    ++k;
                if (k == kinds) {
                    if (kinds == 16) continue;
                    counts[kinds++] = Count{cell.bg, 0};
                }
                ++counts[k].cells;
            }
        }
        int most = -1;
        for (int k = 0; k < kinds; ++k)
            if (most < 0 || counts[k].cells > counts[most].cells) most = k;
        if (most >= 0) blank.bg = counts[most].bg;
    }
    for (auto& row : output.shown)
        for (OutputCell& cell : row)
            cell = OutputCell{kUnknown};
    if (codes.clear != nullptr) {
        SetPen(output, blank, out);
        out += codes.clear;
        for (auto& row : output.shown)
            for (OutputCell& cell : row)
                cell = blank;
        output.row = 0;
        output.column = 0;
        output.cursorKnown = true;
    }
    output.shownKnown = true;
}

}  // namespace

void OutputForget(TerminalOutput& output) {
    output.shownKnown = false;
    output.penKnown = false;
    output.cursorKnown = false;
}

void OutputFrame(TerminalOutput& output, const OutputCell (&cells)[kScreenHeight][kScreenWidth],
                 int cursorRow, int cursorColumn, std::string& bytes) {
    if (!output.shownKnown) StartFromClear(output, cells, bytes);
    for (int row = 0; row < kScreenHeight; ++row) {
        const OutputCell(&want)[kScreenWidth] = cells[row];
        OutputCell(&shown)[kScreenWidth] = output.shown[row];
        auto differs = [&](int column) {
            return !LooksSame(shown[column], want[column]) && Writable(output.codes, row, column);
        };
        for (int column = 0; column < kScreenWidth;) {
            if (!differs(column)) {
                ++column;
                continue;
            }
            int end = column + 1;
            for (;;) {
                int next = end;
                while (next < kScreenWidth && !differs(next))
                    ++next;
                if (next == kScreenWidth) break;
                if (next > end && !WorthCrossing(output, want, row, end, next)) break;
                end = next + 1;
            }
            MoveTo(output, row, column, bytes);
            WriteRun(output, want, row, column, end, bytes);
            for (int c = column; c < end; ++c)
                shown[c] = want[c];
            column = end;
        }
    }
    MoveTo(output, cursorRow, cursorColumn, bytes);
}

void OutputRelease(TerminalOutput& output, std::string& bytes) {
    const OutputCell normal;
    if (output.penKnown && !output.pen.bold && !output.pen.reverse && !output.pen.acs &&
        output.pen.fg == normal.fg && output.pen.bg == normal.bg)
        return;
    AppendFixed(bytes, output.codes.normal);
    if ((!output.penKnown || output.pen.acs) && !NormalEndsLineDrawing(output.codes))
        AppendFixed(bytes, output.codes.acsOff);
    output.pen = normal;
    output.penKnown = true;
}
