// The cells go out in screen order, as one stream in which writing past a
// row's last column goes on at the start of the next row where the terminal
// wraps. The encoder stops at each cell that looks different from what the
// terminal shows and gets there the cheaper way: by moving the cursor (the
// shortest of the moves the terminal has), or by writing the unchanged cells
// before it again. A blank shows neither its text colour nor the attributes
// that only mark text, so it is written with the pen in force where that can
// be; a pen change sends the shortest of changing what differs, or going back
// to the terminal's own colours or to no attributes first, with the SGR
// sequences of one change joined into one. Runs of blanks go out as an erase
// where that is shorter (and the terminal erases in the current colour, or
// the blanks are in its own), runs of one ASCII character as a repeat, and a
// screen drawn from scratch starts from a clear in the colour most of its
// blanks have.
#include "terminal/encoder.h"

#include <string_view>
#include <utility>

namespace globika::terminal {

using namespace globika::console;

namespace {

constexpr int kCells = kScreenHeight * kScreenWidth;
constexpr int kLastRow = kScreenHeight - 1;
constexpr int kLastColumn = kScreenWidth - 1;
// Stands for a cell whose content is not known: it looks like no cell.
constexpr char32_t kUnknown = 0xFFFFFFFF;
// Writing more cells again than this costs more than any move.
constexpr int kLongestCrossing = 12;

bool IsBlank(const TerminalCodes& codes, const OutputCell& cell) {
    return cell.ch == U' ' && !cell.acs && (cell.attributes & codes.attributesOnBlank) == 0;
}

bool LooksSame(const TerminalCodes& codes, const OutputCell& a, const OutputCell& b) {
    const bool blank = IsBlank(codes, a);
    if (blank != IsBlank(codes, b) || a.bg != b.bg) return false;
    return blank ||
           (a.ch == b.ch && a.fg == b.fg && a.attributes == b.attributes && a.acs == b.acs);
}

// Writing `cell` with `pen` in force shows it as it should look.
bool Suits(const TerminalCodes& codes, const OutputCell& pen, const OutputCell& cell) {
    if (pen.bg != cell.bg) return false;
    if (IsBlank(codes, cell)) return (pen.attributes & codes.attributesOnBlank) == 0;
    return pen.fg == cell.fg && pen.attributes == cell.attributes && pen.acs == cell.acs;
}

// Capabilities with parameters are appended through `expand`; a missing one
// appends nothing.
void Expand(const TerminalCodes& codes, std::string& out, const char* capability, int a,
            int b = 0) {
    if (capability != nullptr && codes.expand != nullptr) codes.expand(out, capability, a, b);
}

// ESC [ parameters m, with only digits and separators between.
bool IsSgr(std::string_view s) {
    if (s.size() < 3 || s[0] != '\x1b' || s[1] != '[' || s.back() != 'm') return false;
    for (char c : s.substr(2, s.size() - 3))
        if ((c < '0' || c > '9') && c != ';' && c != ':') return false;
    return true;
}

// The sequences of one pen change, in which each SGR sequence is joined to
// an SGR sequence that ends what the change has appended so far: "ESC [ m"
// then "ESC [ 1 m" become "ESC [ ; 1 m", an empty parameter being 0.
struct PenChange {
    std::string& out;
    std::size_t sgrAt = std::string::npos;  // where a joinable SGR sequence ends `out`
};

void Put(PenChange& change, std::string_view piece) {
    std::string& out = change.out;
    if (piece.empty()) return;
    if (change.sgrAt != std::string::npos && IsSgr(piece)) {
        out.pop_back();  // the 'm'
        out += ';';
        out += piece.substr(2);
        return;
    }
    const std::size_t at = out.size();
    out += piece;
    const std::size_t last = piece.rfind("\x1b[");
    change.sgrAt =
        last != std::string_view::npos && IsSgr(piece.substr(last)) ? at + last : std::string::npos;
}

// What the pen is known to be; `acsKnown` is false where a reset that does
// not touch the character set came after a pen that was not known.
struct PenState {
    OutputCell pen;
    bool known = false;
    bool acsKnown = false;
};

// sgr0 leaves the alternate set as it is.
bool NormalKeepsAcs(const TerminalCodes& codes) {
    return codes.normal == codes.normalPlain;
}

void PutAttributes(const TerminalCodes& codes, uint8_t attributes, PenChange& change) {
    for (int bit = 0; bit < kMaxAttributes; ++bit)
        if (attributes & (1u << bit)) Put(change, codes.attributeOn[bit]);
}

void PutColour(const TerminalCodes& codes, const char* capability, int colour, PenChange& change) {
    std::string piece;
    Expand(codes, piece, capability, colour);
    Put(change, piece);
}

// One way of changing the pen from `from` to one that suits `cell`:
// changing only what differs (kChange), the terminal's own colours first
// (kOwnColours), or no attributes and own colours first (kNormal, or
// kNormalPlain, which leaves the character set alone). False where that way
// cannot reach it.
enum class Way { kChange, kOwnColours, kNormal, kNormalPlain };

bool ChangeBy(const TerminalCodes& codes, const PenState& from, const OutputCell& cell, Way way,
              std::string& out, PenState& to) {
    const bool blank = IsBlank(codes, cell);
    if (way != Way::kNormal && !from.known) return false;
    PenState now = from;
    // Without an alternate set, it is never on.
    if (codes.acsOn.empty()) {
        now.pen.acs = false;
        now.acsKnown = true;
    }
    PenChange change{out};
    if (way == Way::kNormal || way == Way::kNormalPlain) {
        if (codes.normal.empty()) return false;
        Put(change, way == Way::kNormal ? codes.normal : codes.normalPlain);
        const bool acsWas = now.pen.acs;
        now.pen = OutputCell{};
        now.known = true;
        if (way == Way::kNormal && !NormalKeepsAcs(codes)) {
            now.acsKnown = true;
        } else {
            now.pen.acs = acsWas;
        }
    } else if (way == Way::kOwnColours) {
        if (codes.ownColours.empty()) return false;
        Put(change, codes.ownColours);
        now.pen.fg = -1;
        now.pen.bg = -1;
    }
    OutputCell& pen = now.pen;
    // A blank keeps the text colour and the attributes that do not show on it.
    const uint8_t wantAttributes =
        blank ? static_cast<uint8_t>(pen.attributes & ~codes.attributesOnBlank) : cell.attributes;
    if (pen.attributes & ~wantAttributes) return false;
    const int wantFg = blank ? pen.fg : cell.fg;
    if ((wantFg < 0 && pen.fg >= 0) || (cell.bg < 0 && pen.bg >= 0)) return false;
    const bool acsMatters = !blank || !now.acsKnown;
    const bool wantAcs = blank ? false : cell.acs;
    if (acsMatters && (!now.acsKnown || pen.acs != wantAcs)) {
        if ((wantAcs ? codes.acsOn : codes.acsOff).empty()) return false;
        Put(change, wantAcs ? codes.acsOn : codes.acsOff);
        pen.acs = wantAcs;
        now.acsKnown = true;
    }
    PutAttributes(codes, static_cast<uint8_t>(wantAttributes & ~pen.attributes), change);
    pen.attributes = wantAttributes;
    if (wantFg != pen.fg) {
        if (codes.foreground == nullptr) return false;
        PutColour(codes, codes.foreground, wantFg, change);
        pen.fg = wantFg;
    }
    if (cell.bg != pen.bg) {
        if (codes.background == nullptr) return false;
        PutColour(codes, codes.background, cell.bg, change);
        pen.bg = cell.bg;
    }
    to = now;
    return true;
}

// Appends the shortest change of `state` that suits `cell`, and makes it so.
void ChangePen(const TerminalCodes& codes, PenState& state, const OutputCell& cell,
               std::string& out) {
    if (state.known && state.acsKnown && Suits(codes, state.pen, cell)) return;
    std::string best, piece;
    PenState bestState = state, next;
    bool found = false;
    for (Way way : {Way::kChange, Way::kOwnColours, Way::kNormalPlain, Way::kNormal}) {
        piece.clear();
        if (!ChangeBy(codes, state, cell, way, piece, next)) continue;
        if (!found || piece.size() < best.size()) {
            best = piece;
            bestState = next;
            found = true;
        }
    }
    // A terminal that can show none of it: the cell is written as the pen is.
    if (!found) return;
    out += best;
    state = bestState;
}

// The character a cell sends: control characters never go out as text, nor
// anything beyond ASCII outside UTF-8.
char32_t SentCharacter(const TerminalCodes& codes, const OutputCell& cell) {
    const char32_t ch = cell.ch;
    if (cell.acs) return ch;
    if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0) || ch > 0x10FFFF || (!codes.utf8 && ch >= 0x80))
        return U'?';
    return ch;
}

int CharacterBytes(const TerminalCodes& codes, const OutputCell& cell) {
    const char32_t ch = SentCharacter(codes, cell);
    if (cell.acs || ch < 0x80) return 1;
    return ch < 0x800 ? 2 : ch < 0x10000 ? 3 : 4;
}

void AppendCharacter(const TerminalCodes& codes, const OutputCell& cell, std::string& out) {
    const char32_t ch = SentCharacter(codes, cell);
    switch (CharacterBytes(codes, cell)) {
        case 1:
            // A line-drawing character is the terminal's own byte.
            out += static_cast<char>(ch);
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

// The cursor as the encoder tracks it.
struct Cursor {
    int row = 0;
    int column = 0;  // kScreenWidth: waiting to wrap after the last column
    bool known = false;
};

// The cell the next character written lands on, as an index in screen
// order; -1 where that is not known or would scroll.
int PrintIndex(const TerminalCodes& codes, const Cursor& cursor) {
    if (!cursor.known) return -1;
    if (cursor.column < kScreenWidth) return cursor.row * kScreenWidth + cursor.column;
    return codes.autoMargin && cursor.row < kLastRow ? (cursor.row + 1) * kScreenWidth : -1;
}

// Where the cursor is after writing the cell at `row`, `column`.
Cursor AfterWriting(const TerminalCodes& codes, int row, int column) {
    if (column < kLastColumn) return Cursor{row, column + 1, true};
    if (!codes.autoMargin) return Cursor{row, kLastColumn, true};
    if (codes.wrapDeferred) return Cursor{row, kScreenWidth, true};
    // The bottom-right cell is written with the margins off.
    if (row == kLastRow) return Cursor{row, kLastColumn, true};
    return Cursor{row + 1, 0, true};
}

// The bottom-right cell scrolls a terminal that wraps at once when it is
// written; without a way to turn the wrap off, it is left alone.
bool Writable(const TerminalCodes& codes, int index) {
    if (index != kCells - 1) return true;
    return !codes.autoMargin || codes.wrapDeferred ||
           (!codes.marginsOff.empty() && !codes.marginsOn.empty());
}

// Appends the shortest sequence the terminal has that takes the cursor from
// `from` to `row`, `column`. Waiting to wrap, the cursor stands on the last
// column, and moves only by absolute moves and returns.
void MoveSequence(const TerminalCodes& codes, const Cursor& from, int row, int column,
                  std::string& out) {
    std::string best, other;
    Expand(codes, best, codes.moveTo, row, column);
    auto consider = [&] {
        if (!other.empty() && (best.empty() || other.size() < best.size())) best = other;
        other.clear();
    };
    if (row == 0 && column == 0) other = codes.home;
    consider();
    if (from.known) {
        const bool waiting = from.column == kScreenWidth;
        if (from.row == row) {
            if (column == 0) other = codes.carriageReturn;
            consider();
            Expand(codes, other, codes.column, column);
            consider();
            if (!waiting && column == from.column + 1) other = codes.right1;
            consider();
            if (!waiting && column > from.column)
                Expand(codes, other, codes.right, column - from.column);
            consider();
            if (!waiting && column == from.column - 1) other = codes.left1;
            consider();
            if (!waiting && column < from.column)
                Expand(codes, other, codes.left, from.column - column);
            consider();
        }
        if (!waiting && from.column == column) {
            Expand(codes, other, codes.row, row);
            consider();
            if (row == from.row - 1) other = codes.up1;
            consider();
            if (row < from.row) Expand(codes, other, codes.up, from.row - row);
            consider();
            if (row > from.row) Expand(codes, other, codes.down, row - from.row);
            consider();
        }
        // A return and a line down suit whatever a line down does to the column.
        if (row == from.row + 1 && column == 0 && !codes.carriageReturn.empty() &&
            !codes.down1.empty())
            other = codes.carriageReturn + codes.down1;
        consider();
    }
    out += best;
}

// What writing the terminal's output keeps track of.
struct Writer {
    const TerminalCodes& codes;
    PenState pen;
    Cursor cursor;
    std::string& out;
};

// Bytes to get the cursor from `cursor` to the cell at `index`, where the
// next character would otherwise land.
int MoveCost(const TerminalCodes& codes, const Cursor& cursor, int index) {
    if (PrintIndex(codes, cursor) == index) return 0;
    std::string move;
    MoveSequence(codes, cursor, index / kScreenWidth, index % kScreenWidth, move);
    return static_cast<int>(move.size());
}

// Moves the cursor to the cell at `index`; unless `exactly`, it may also be
// waiting to wrap into it.
void MoveTo(Writer& w, int index, bool exactly = false) {
    if (!exactly && PrintIndex(w.codes, w.cursor) == index) return;
    const int row = index / kScreenWidth, column = index % kScreenWidth;
    if (w.cursor.known && w.cursor.row == row && w.cursor.column == column) return;
    // Where moving with attributes on is not safe, they go first.
    if (!w.codes.movesInAttributes && w.pen.known && w.pen.pen.attributes != 0 &&
        !w.codes.normal.empty()) {
        w.out += w.codes.normalPlain;
        const bool acs = w.pen.pen.acs;
        w.pen.pen = OutputCell{};
        w.pen.pen.acs = acs;
    }
    MoveSequence(w.codes, w.cursor, row, column, w.out);
    w.cursor = Cursor{row, column, true};
}

// Writes one cell where the cursor is.
void WriteCell(Writer& w, const OutputCell& cell, int index) {
    ChangePen(w.codes, w.pen, cell, w.out);
    const int row = index / kScreenWidth, column = index % kScreenWidth;
    const bool corner = index == kCells - 1 && w.codes.autoMargin && !w.codes.wrapDeferred;
    if (corner) w.out += w.codes.marginsOff;
    AppendCharacter(w.codes, cell, w.out);
    if (corner) w.out += w.codes.marginsOn;
    w.cursor = AfterWriting(w.codes, row, column);
}

// The bytes of writing cells [from, to) with the cursor where the first of
// them lands, and then changing the pen for `next`.
int WritingCost(const Writer& w, const OutputCell* cells, int from, int to,
                const OutputCell& next) {
    std::string scratch;
    PenState pen = w.pen;
    int bytes = 0;
    for (int i = from; i < to; ++i) {
        ChangePen(w.codes, pen, cells[i], scratch);
        bytes += CharacterBytes(w.codes, cells[i]);
    }
    ChangePen(w.codes, pen, next, scratch);
    return bytes + static_cast<int>(scratch.size());
}

int PenCost(const Writer& w, const OutputCell& cell) {
    std::string scratch;
    PenState pen = w.pen;
    ChangePen(w.codes, pen, cell, scratch);
    return static_cast<int>(scratch.size());
}

// Gets the cursor to the cell at `index`: writing the cells from where the
// next character lands again, where that is cheaper, or moving it.
void Reach(Writer& w, const OutputCell* cells, int index) {
    const int at = PrintIndex(w.codes, w.cursor);
    if (at == index) return;
    if (at >= 0 && at < index && index - at <= kLongestCrossing) {
        // Without a wrap, writing cannot go on past the end of a row.
        const bool sameRow = at / kScreenWidth == index / kScreenWidth;
        if (w.codes.autoMargin || sameRow) {
            const int across = WritingCost(w, cells, at, index, cells[index]);
            if (across <= MoveCost(w.codes, w.cursor, index) + PenCost(w, cells[index])) {
                for (int i = at; i < index; ++i)
                    WriteCell(w, cells[i], i);
                return;
            }
        }
    }
    MoveTo(w, index);
}

}  // namespace

void EncoderForget(Encoder& encoder) {
    encoder.shownKnown = false;
    encoder.penKnown = false;
    encoder.cursorKnown = false;
    encoder.acsReady = false;
}

namespace {

// Clears the terminal, in the background most blanks have where clearing
// fills in the current colour, and takes the cleared screen as shown.
void StartFromClear(Encoder& encoder, Writer& w, const OutputCell* cells) {
    const TerminalCodes& codes = encoder.codes;
    OutputCell blank;
    if (codes.clearsInColour) {
        // The few backgrounds of a screen, counted.
        int colours[16], counts[16] = {}, kinds = 0;
        for (int i = 0; i < kCells; ++i) {
            if (!IsBlank(codes, cells[i])) continue;
            int k = 0;
            while (k < kinds && colours[k] != cells[i].bg)
                ++k;
            if (k == kinds) {
                if (kinds == 16) continue;
                colours[kinds++] = cells[i].bg;
            }
            ++counts[k];
        }
        int most = -1;
        for (int k = 0; k < kinds; ++k)
            if (most < 0 || counts[k] > counts[most]) most = k;
        if (most >= 0) blank.bg = colours[most];
    }
    OutputCell unknown;
    unknown.ch = kUnknown;
    for (auto& row : encoder.shown)
        for (OutputCell& cell : row)
            cell = unknown;
    if (!codes.clear.empty()) {
        ChangePen(codes, w.pen, blank, w.out);
        w.out += codes.clear;
        for (auto& row : encoder.shown)
            for (OutputCell& cell : row)
                cell = blank;
        w.cursor = Cursor{0, 0, true};
    }
    encoder.shownKnown = true;
}

// The writer starts from the pen and cursor the encoder's model has.
Writer StartWriting(Encoder& encoder, std::string& out) {
    return Writer{encoder.codes, PenState{encoder.pen, encoder.penKnown, encoder.penKnown},
                  Cursor{encoder.row, encoder.column, encoder.cursorKnown}, out};
}

// The model keeps the pen and cursor that the frame's bytes left.
void KeepPenAndCursor(Encoder& encoder, const Writer& w) {
    encoder.pen = w.pen.pen;
    encoder.penKnown = w.pen.known && w.pen.acsKnown;
    encoder.row = w.cursor.row;
    encoder.column = w.cursor.column;
    encoder.cursorKnown = w.cursor.known;
}

// Readies the alternate set once, before the first frame that draws from it.
void ReadyLineDrawing(Encoder& encoder, const OutputCell* cells, std::string& out) {
    if (encoder.acsReady || encoder.codes.acsEnable.empty()) return;
    for (int i = 0; i < kCells; ++i) {
        if (!cells[i].acs) continue;
        out += encoder.codes.acsEnable;
        encoder.acsReady = true;
        return;
    }
}

// The frame being sent and what the terminal shows, both in screen order.
struct Screens {
    const TerminalCodes& codes;
    const OutputCell* frame;
    OutputCell* shown;
};

// The cell at `index` must be sent: it looks different, and it can be written.
bool Differs(const Screens& s, int index) {
    return !LooksSame(s.codes, s.shown[index], s.frame[index]) && Writable(s.codes, index);
}

// The first cell from `index` on that must be sent; kCells where none is.
int NextDiffering(const Screens& s, int index) {
    while (index < kCells && !Differs(s, index))
        ++index;
    return index;
}

// The index just past the row of the cell at `index`.
int RowEnd(int index) {
    return (index / kScreenWidth + 1) * kScreenWidth;
}

// The cells from a changed one up to `end` on its row that look like it;
// `last` is the last of them that differs, `next` the first cell after that
// which differs (kCells: none).
struct Run {
    int end = 0;
    int last = -1;
    int next = 0;
};

// Finds the run that starts at the changed cell at `index`.
Run FindRun(const Screens& s, int index) {
    const int rowEnd = RowEnd(index);
    Run run{index + 1, index, 0};
    while (run.end < rowEnd && LooksSame(s.codes, s.frame[run.end], s.frame[index])) {
        if (Differs(s, run.end)) run.last = run.end;
        ++run.end;
    }
    run.next = NextDiffering(s, run.last + 1);
    return run;
}

// How the changed cells of a run go out from the cursor on.
enum class Sending : uint8_t {
    kCell,       // the one cell at the cursor, written with the pen it needs
    kRepeat,     // up to the run's last changed cell, as one repeat of its character
    kErase,      // up to the run's last changed cell, erased
    kEraseLine,  // up to the end of the row, erased
};

struct RunSending {
    Sending how = Sending::kCell;
    std::string bytes;  // the repeat or the erase
    Cursor written;     // where a repeat leaves the cursor
};

// A run's blanks can be erased: in the current colour, or in the terminal's own
// where erasing does not fill in the current one. An erase starts at the
// cursor itself, not where it would wrap to.
bool Erasable(const TerminalCodes& codes, const OutputCell& cell, const Cursor& cursor) {
    return IsBlank(codes, cell) && (codes.clearsInColour || cell.bg < 0) &&
           cursor.column < kScreenWidth;
}

// The cells of a run up to `last` as one repeat of their character, `count`
// of them, where the terminal has a repeat; empty where not. A repeat ends
// short of the last column, since some terminals take a cursor that a repeat
// has brought there as waiting to wrap.
std::string RepeatOf(const TerminalCodes& codes, const OutputCell& cell, int count, int last) {
    std::string repeat;
    const char32_t sent = SentCharacter(codes, cell);
    if (codes.repeat != nullptr && count > 1 && !cell.acs && sent < 0x80 && last < RowEnd(last) - 2)
        Expand(codes, repeat, codes.repeat, static_cast<int>(sent), count);
    return repeat;
}

// Chooses the fewest bytes that send the run from the cell at `index`, where
// the cursor is and the pen suits it, with the cursor then going to `after`.
RunSending ChooseSending(const Writer& w, const Screens& s, const Run& run, int index, int after) {
    const TerminalCodes& codes = w.codes;
    const OutputCell& cell = s.frame[index];
    const int count = run.last - index + 1;
    // Written, a cell is weighed as one byte; the cursor goes on from the last.
    const Cursor written = AfterWriting(codes, run.last / kScreenWidth, run.last % kScreenWidth);
    std::string repeat = RepeatOf(codes, cell, count, run.last);
    const bool repeated = !repeat.empty() && static_cast<int>(repeat.size()) < count;
    int bestCost =
        (repeated ? static_cast<int>(repeat.size()) : count) + MoveCost(codes, written, after);
    RunSending best;
    if (repeated) best = RunSending{Sending::kRepeat, std::move(repeat), written};
    if (!Erasable(codes, cell, w.cursor)) return best;
    // Erased, the cursor goes on from where it stays.
    const int stay = MoveCost(codes, w.cursor, after);
    std::string characters;
    Expand(codes, characters, codes.eraseCharacters, count);
    if (!characters.empty() && static_cast<int>(characters.size()) + stay < bestCost) {
        bestCost = static_cast<int>(characters.size()) + stay;
        best = RunSending{Sending::kErase, std::move(characters), {}};
    }
    if (run.end == RowEnd(index) && !codes.eraseLine.empty() &&
        static_cast<int>(codes.eraseLine.size()) + stay < bestCost)
        best = RunSending{Sending::kEraseLine, codes.eraseLine, {}};
    return best;
}

// Sends the run from the cell at `index` as chosen, and takes the cells sent
// as shown; gives the index of the cell after them.
int SendRun(Writer& w, const Screens& s, const Run& run, int index, const RunSending& sending) {
    int end = run.last + 1;
    switch (sending.how) {
        case Sending::kCell:
            WriteCell(w, s.frame[index], index);
            end = index + 1;
            break;
        case Sending::kRepeat:
            w.out += sending.bytes;
            w.cursor = sending.written;
            break;
        case Sending::kErase:
            w.out += sending.bytes;
            break;
        case Sending::kEraseLine:
            w.out += sending.bytes;
            end = RowEnd(index);
            break;
    }
    for (int k = index; k < end; ++k)
        s.shown[k] = s.frame[k];
    return end;
}

}  // namespace

void EncodeFrame(Encoder& encoder, const OutputCell (&frame)[kScreenHeight][kScreenWidth],
                 int cursorRow, int cursorColumn, std::string& out) {
    const Screens s{encoder.codes, &frame[0][0], &encoder.shown[0][0]};
    Writer w = StartWriting(encoder, out);
    if (!encoder.shownKnown) StartFromClear(encoder, w, s.frame);
    ReadyLineDrawing(encoder, s.frame, out);
    const int cursorIndex = cursorRow * kScreenWidth + cursorColumn;
    // Cells of a run written one by one reuse what was found for its first.
    Run run;
    for (int i = NextDiffering(s, 0); i < kCells; i = NextDiffering(s, i)) {
        Reach(w, s.frame, i);
        if (i > run.last) run = FindRun(s, i);
        ChangePen(w.codes, w.pen, s.frame[i], out);
        // Where the cursor must go after the run.
        const int after = run.next < kCells ? run.next : cursorIndex;
        i = SendRun(w, s, run, i, ChooseSending(w, s, run, i, after));
    }
    MoveTo(w, cursorIndex, true);
    KeepPenAndCursor(encoder, w);
}

void EncoderLeave(Encoder& encoder, std::string& out) {
    const TerminalCodes& codes = encoder.codes;
    out += codes.normal;
    if ((!encoder.penKnown || encoder.pen.acs) && NormalKeepsAcs(codes)) out += codes.acsOff;
    out += codes.clear;
    EncoderForget(encoder);
}

}  // namespace globika::terminal
