// The terminal backend's cell encoder, read back through a small model of an
// ANSI terminal: every frame it sends must leave the model showing exactly
// the cells and cursor asked for, on terminals with and without the optional
// sequences, and an update must cost no more than its changes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "console/terminal_output.h"

namespace {

// The sequences of the terminals below, with their parameters filled in as
// terminfo would (rows and columns from 0 become 1-based).
const char kMoveTo[] = "cup";
const char kColumn[] = "hpa";
const char kForward[] = "cuf";
const char kForeground[] = "setaf";
const char kBackground[] = "setab";
const char kRepeat[] = "rep";

void Expand(std::string& out, const char* capability, int a, int b) {
    char text[32];
    if (capability == kMoveTo)
        std::snprintf(text, sizeof text, "\x1b[%d;%dH", a + 1, b + 1);
    else if (capability == kColumn)
        std::snprintf(text, sizeof text, "\x1b[%dG", a + 1);
    else if (capability == kForward)
        std::snprintf(text, sizeof text, "\x1b[%dC", a);
    else if (capability == kForeground)
        std::snprintf(text, sizeof text, "\x1b[38;5;%dm", a);
    else if (capability == kBackground)
        std::snprintf(text, sizeof text, "\x1b[48;5;%dm", a);
    else if (capability == kRepeat)
        std::snprintf(text, sizeof text, "%c\x1b[%db", a, b - 1);
    else
        text[0] = '\0';
    out += text;
}

// Like xterm: every sequence, erasing in the current background, a deferred
// wrap at the right margin.
TerminalCodes FullCodes() {
    TerminalCodes codes;
    codes.expand = Expand;
    codes.moveTo = kMoveTo;
    codes.column = kColumn;
    codes.forward = kForward;
    codes.foreground = kForeground;
    codes.background = kBackground;
    codes.repeat = kRepeat;
    codes.clear = "\x1b[H\x1b[2J";
    codes.normal = "\x1b(B\x1b[m";
    codes.bold = "\x1b[1m";
    codes.reverse = "\x1b[7m";
    codes.acsOn = "\x1b(0";
    codes.acsOff = "\x1b(B";
    codes.marginsOff = "\x1b[?7l";
    codes.marginsOn = "\x1b[?7h";
    codes.carriageReturn = "\r";
    codes.clearsInColour = true;
    codes.autoMargin = true;
    codes.wrapDeferred = true;
    codes.utf8 = true;
    return codes;
}

// The fewest: absolute moves only, no repeat, clearing to the terminal's own
// colours, a wrap at once at the right margin that cannot be turned off (so
// the bottom-right cell must be left alone), the line-drawing set by shift
// codes that sgr0 leaves alone, and no UTF-8.
TerminalCodes BareCodes() {
    TerminalCodes codes = FullCodes();
    codes.column = nullptr;
    codes.forward = nullptr;
    codes.repeat = nullptr;
    codes.carriageReturn = nullptr;
    codes.clearsInColour = false;
    codes.wrapDeferred = false;
    codes.normal = "\x1b[m";
    codes.acsOn = "\x0e";
    codes.acsOff = "\x0f";
    codes.marginsOff = nullptr;
    codes.marginsOn = nullptr;
    codes.utf8 = false;
    return codes;
}

// Every sequence, but a wrap at once at the right margin, as on terminals
// without the deferred wrap.
TerminalCodes EagerWrapCodes() {
    TerminalCodes codes = FullCodes();
    codes.wrapDeferred = false;
    return codes;
}

// A terminal as the encoder's output leaves it.
struct ModelTerminal {
    OutputCell cells[kScreenHeight][kScreenWidth];
    OutputCell pen;
    bool acs = false;
    int row = 0, column = 0;
    bool wrapPending = false;
    bool scrolled = false;
    char32_t last = U' ';  // the character REP repeats
    bool clearsInColour = true;
    bool wrapDeferred = true;
    bool margins = true;
    std::string unknown;  // sequences the model does not know

    void Put(char32_t ch) {
        if (wrapPending) {
            wrapPending = false;
            NextRow();
        }
        OutputCell cell = pen;
        cell.ch = ch;
        cell.acs = acs;
        cells[row][column] = cell;
        last = ch;
        if (column < kScreenWidth - 1)
            ++column;
        else if (margins && wrapDeferred)
            wrapPending = true;
        else if (margins)
            NextRow();
    }

    void NextRow() {
        column = 0;
        if (++row == kScreenHeight) {
            scrolled = true;
            row = kScreenHeight - 1;
        }
    }

    void Sgr(std::string_view parameters) {
        std::vector<int> p;
        int n = 0;
        bool any = false;
        for (char c : parameters) {
            if (c == ';') {
                p.push_back(any ? n : 0);
                n = 0;
                any = false;
            } else {
                n = n * 10 + (c - '0');
                any = true;
            }
        }
        p.push_back(any ? n : 0);
        for (size_t i = 0; i < p.size(); ++i) {
            if (p[i] == 0) {
                pen = OutputCell{};
            } else if (p[i] == 1) {
                pen.bold = true;
            } else if (p[i] == 7) {
                pen.reverse = true;
            } else if ((p[i] == 38 || p[i] == 48) && i + 2 < p.size() && p[i + 1] == 5) {
                (p[i] == 38 ? pen.fg : pen.bg) = p[i + 2];
                i += 2;
            } else {
                unknown += "SGR " + std::to_string(p[i]) + " ";
            }
        }
    }

    void Feed(std::string_view bytes) {
        for (size_t i = 0; i < bytes.size();) {
            const unsigned char b = static_cast<unsigned char>(bytes[i]);
            if (b == 0x1b && i + 2 < bytes.size() && bytes[i + 1] == '(') {
                acs = bytes[i + 2] == '0';
                i += 3;
            } else if (b == 0x1b && i + 1 < bytes.size() && bytes[i + 1] == '[') {
                size_t end = i + 2;
                while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7e))
                    ++end;
                Csi(bytes.substr(i + 2, end - i - 2), bytes[end]);
                i = end + 1;
            } else if (b == 0x0e || b == 0x0f) {
                acs = b == 0x0e;
                ++i;
            } else if (b == '\r') {
                column = 0;
                wrapPending = false;
                ++i;
            } else if (b < 0x20) {
                unknown += "control " + std::to_string(b) + " ";
                ++i;
            } else {
                char32_t ch = b;
                int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
                if (more > 0) ch = b & (0x3F >> more);
                for (int k = 1; k <= more; ++k)
                    ch = (ch << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
                Put(ch);
                i += 1 + more;
            }
        }
    }

    void Csi(std::string_view parameters, char final) {
        const int n = parameters.empty() ? 1 : std::atoi(std::string(parameters).c_str());
        wrapPending = wrapPending && (final == 'm' || final == 'b');
        if (final == 'H') {
            const size_t semicolon = parameters.find(';');
            row = parameters.empty() ? 0 : n - 1;
            column = semicolon == std::string_view::npos
                         ? 0
                         : std::atoi(std::string(parameters.substr(semicolon + 1)).c_str()) - 1;
        } else if (final == 'G') {
            column = n - 1;
        } else if (final == 'C') {
            column += n;
        } else if (final == 'J' && parameters == "2") {
            OutputCell blank;
            if (clearsInColour) blank.bg = pen.bg;
            for (auto& line : cells)
                for (OutputCell& cell : line)
                    cell = blank;
        } else if (final == 'm') {
            Sgr(parameters);
        } else if (final == 'b') {
            for (int k = 0, repeated = last; k < n; ++k)
                Put(static_cast<char32_t>(repeated));
        } else if (final == 'l' && parameters == "?7") {
            margins = false;
        } else if (final == 'h' && parameters == "?7") {
            margins = true;
        } else {
            unknown += std::string("CSI ") + std::string(parameters) + final + " ";
        }
    }
};

ModelTerminal ModelFor(const TerminalCodes& codes) {
    ModelTerminal model;
    model.clearsInColour = codes.clearsInColour;
    model.wrapDeferred = codes.wrapDeferred;
    for (auto& line : model.cells)
        for (OutputCell& cell : line)
            cell.ch = U'?';  // whatever the terminal showed before
    return model;
}

using Frame = OutputCell[kScreenHeight][kScreenWidth];

// The model shows `frame` as it should look (but for the bottom-right cell
// if `cornerLeft`): a blank's text colour and boldness do not show.
void ExpectShows(const ModelTerminal& model, const Frame& frame, bool cornerLeft) {
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            if (cornerLeft && y == kScreenHeight - 1 && x == kScreenWidth - 1) continue;
            const OutputCell& want = frame[y][x];
            const OutputCell& got = model.cells[y][x];
            const bool blank = want.ch == U' ' && !want.acs && !want.reverse;
            if (got.ch != want.ch || got.bg != want.bg || got.reverse != want.reverse ||
                got.acs != want.acs || (!blank && (got.fg != want.fg || got.bold != want.bold))) {
                ADD_FAILURE() << "row " << y << " column " << x << ": shows U+" << std::hex
                              << static_cast<uint32_t>(got.ch) << std::dec << " " << got.fg << "/"
                              << got.bg << (got.bold ? " bold" : "")
                              << (got.reverse ? " reverse" : "") << (got.acs ? " acs" : "")
                              << ", wants U+" << std::hex << static_cast<uint32_t>(want.ch)
                              << std::dec << " " << want.fg << "/" << want.bg
                              << (want.bold ? " bold" : "") << (want.reverse ? " reverse" : "")
                              << (want.acs ? " acs" : "");
                return;
            }
        }
    }
}

struct CodesCase {
    const char* name;
    TerminalCodes codes;
    bool cornerLeft;
};

// Random frames, each mostly like the one before, as the game's screens are:
// whatever the terminal's sequences, the model ends up showing each of them,
// and the pen goes back to normal at the end.
TEST(TerminalOutput, EveryFrameShowsAsAsked) {
    const CodesCase cases[] = {{"full", FullCodes(), false},
                               {"eager wrap", EagerWrapCodes(), false},
                               {"bare", BareCodes(), true}};
    for (const CodesCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(7);
        auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        const char32_t utf8Chars[] = {U' ', U' ', U'a', U'Z', U'═', U'█', U'°'};
        const char32_t plainChars[] = {U' ', U' ', U'a', U'Z', U'#'};
        auto randomCell = [&] {
            OutputCell cell;
            cell.ch = c.codes.utf8 ? utf8Chars[pick(7)] : plainChars[pick(5)];
            if (pick(8) > 0) {
                cell.fg = 16 + pick(3);
                cell.bg = 19 + pick(2);
            }  // else the terminal's own colours, as on a monochrome terminal
            cell.bold = pick(6) == 0;
            cell.reverse = pick(8) == 0;
            if (pick(10) == 0) {
                cell.acs = true;
                cell.ch = U'q';
            }
            return cell;
        };
        TerminalOutput output;
        output.codes = c.codes;
        ModelTerminal model = ModelFor(c.codes);
        Frame frame;
        auto show = [&](int row, int column) {
            std::string bytes;
            OutputFrame(output, frame, row, column, bytes);
            model.Feed(bytes);
            ASSERT_EQ(model.unknown, "");
            ASSERT_FALSE(model.scrolled);
            ExpectShows(model, frame, c.cornerLeft);
            if (HasFailure()) return;
            ASSERT_EQ(model.row, row);
            ASSERT_EQ(model.column, column);
            ASSERT_FALSE(model.wrapPending);
        };
        for (int round = 0; round < 60; ++round) {
            SCOPED_TRACE(testing::Message() << "frame " << round);
            const int changes = round == 0 ? kScreenHeight * kScreenWidth : 1 + pick(200);
            int lowest = 0;  // the lowest row changed
            for (int k = 0; k < changes; ++k) {
                const int y = round == 0 ? k / kScreenWidth : pick(kScreenHeight);
                const int x = round == 0 ? k % kScreenWidth : pick(kScreenWidth);
                frame[y][x] = randomCell();
                // Now and then a run of one character to the end of the row,
                // as frames and rules are.
                if (pick(20) == 0)
                    for (int run = x + 1; run < kScreenWidth; ++run)
                        frame[y][run] = frame[y][x];
                if (y > lowest) lowest = y;
            }
            if (round == 30) {
                OutputForget(output);  // as after a resize
                for (auto& line : model.cells)
                    for (OutputCell& cell : line)
                        cell.ch = U'?';
            }
            // The cursor now and then on the last row written, where the
            // last column may have left it waiting to wrap.
            show(pick(3) == 0 ? lowest : pick(kScreenHeight), pick(kScreenWidth));
            if (HasFailure()) return;
        }
        // Line drawing last, then the terminal goes back to the user.
        frame[5][5] = OutputCell{U'q', 16, 19, false, false, true};
        show(5, 6);
        std::string bytes;
        OutputRelease(output, bytes);
        model.Feed(bytes);
        EXPECT_EQ(model.pen.fg, -1);
        EXPECT_EQ(model.pen.bg, -1);
        EXPECT_FALSE(model.pen.bold);
        EXPECT_FALSE(model.pen.reverse);
        EXPECT_FALSE(model.acs);
    }
}

// What one small update costs after a blue screen with a white word on row
// 11, with the cursor at row 11, column 39 (from 0), as in the answer field.
TEST(TerminalOutput, SmallUpdatesSendOnlyTheirChanges) {
    struct Case {
        const char* name;
        void (*change)(Frame& frame);
        int cursorRow, cursorColumn;
        std::string bytes;
    } cases[] = {
        {"nothing", [](Frame&) {}, 11, 39, ""},
        {"a letter at the cursor", [](Frame& f) { f[11][39].ch = U'x'; }, 11, 40, "x"},
        {"a blank's text colour", [](Frame& f) { f[0][0].fg = 16; }, 11, 39, ""},
        {"the cursor alone", [](Frame&) {}, 11, 45, "\x1b[6C"},
        {"a word elsewhere, on green",
         [](Frame& f) {
             for (int x = 1; x < 7; ++x) {
                 f[23][x].ch = U"Dobrze"[x - 1];
                 f[23][x].bg = 34;
             }
         },
         23, 7, "\x1b[24;2H\x1b[48;5;34mDobrze"},
        {"two letters with a cell between",
         [](Frame& f) {
             f[11][39].ch = U'a';
             f[11][41].ch = U'b';
         },
         11, 42, "a b"},
        {"two letters far apart",
         [](Frame& f) {
             f[11][39].ch = U'a';
             f[11][60].ch = U'b';
         },
         11, 61, "a\x1b[61Gb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TerminalOutput output;
        output.codes = FullCodes();
        Frame frame;
        for (auto& line : frame)
            for (OutputCell& cell : line)
                cell = OutputCell{U' ', 231, 19};
        for (int x = 11; x < 18; ++x)
            frame[11][x].ch = U"Stolica"[x - 11];
        std::string bytes;
        OutputFrame(output, frame, 11, 39, bytes);
        c.change(frame);
        bytes.clear();
        OutputFrame(output, frame, c.cursorRow, c.cursorColumn, bytes);
        EXPECT_EQ(bytes, c.bytes);
    }
}

}  // namespace
