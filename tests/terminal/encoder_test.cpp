// The terminal backend's cell encoder, with the sequences of real terminfo
// entries: random screen updates read back through a model terminal on every
// terminal type the program is measured on, and what the smallest updates
// cost on xterm-256color.
#include <gtest/gtest.h>

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <vector>

#include "terminal/encoder.h"
#include "terminal/terminfo.h"
#include "tests/support/encoder_check.h"

using namespace globika::console;
using namespace globika::terminal;
using namespace globika::tests;

namespace {

// Fixed seeds of random updates, on every terminal type.
TEST(TerminalEncoder, ModelShowsEveryUpdateAsIntended) {
    for (std::size_t k = 0; k < kEncoderCaseCount; ++k) {
        const EncoderCase& c = kEncoderCases[k];
        for (uint32_t seed = 1; seed <= 2; ++seed) {
            const std::vector<uint8_t> data = RandomUpdates(seed);
            SCOPED_TRACE(testing::Message()
                         << c.term << (c.utf8 ? " UTF-8" : " not UTF-8") << " seed " << seed);
            EXPECT_EQ(CheckEncoderUpdates(c, data.data(), data.size()), "");
        }
    }
}

// A blue screen with "Stolica" on row 12 and a letter typed in the answer
// field, the cursor after it, on xterm-256color; then one small change.
TEST(TerminalEncoder, SmallUpdatesSendOnlyWhatTheyNeed) {
    ASSERT_TRUE(UseTerminal("xterm-256color"));
    struct Case {
        const char* name;
        void (*change)(OutputCell (&frame)[kScreenHeight][kScreenWidth]);
        int cursorRow, cursorColumn;
        std::string bytes;
    } cases[] = {
        {"nothing", [](auto&) {}, 11, 39, ""},
        {"an echoed letter", [](auto& f) { f[11][39].ch = U'x'; }, 11, 40, "x"},
        {"a blank's text colour", [](auto& f) { f[0][0].fg = 16; }, 11, 39, ""},
        {"the cursor one back", [](auto&) {}, 11, 38, "\b"},
        {"a letter taken back", [](auto& f) { f[11][38].ch = U' '; }, 11, 38, "\b \b"},
        {"a word elsewhere, on green",
         [](auto& f) {
             for (int x = 1; x < 7; ++x) {
                 f[23][x].ch = U"Dobrze"[x - 1];
                 f[23][x].bg = 34;
             }
         },
         23, 7, "\x1b[24;2H\x1b[48;5;34mDobrze"},
        {"two letters with a cell between",
         [](auto& f) {
             f[11][39].ch = U'a';
             f[11][41].ch = U'b';
         },
         11, 42, "a b"},
        {"a run of one letter",
         [](auto& f) {
             for (int x = 20; x < 30; ++x)
                 f[5][x].ch = U'*';
         },
         11, 39, "\x1b[6;21H*\x1b[9b\x1b[12;40H"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Encoder encoder;
        encoder.codes = TerminfoCodes(ColourDepth::k256, true);
        OutputCell frame[kScreenHeight][kScreenWidth];
        for (auto& row : frame)
            for (OutputCell& cell : row)
                cell = OutputCell{U' ', 231, 19};
        for (int x = 11; x < 18; ++x)
            frame[11][x].ch = U"Stolica"[x - 11];
        frame[11][38].ch = U'a';
        std::string bytes;
        EncodeFrame(encoder, frame, 11, 39, bytes);
        c.change(frame);
        bytes.clear();
        EncodeFrame(encoder, frame, c.cursorRow, c.cursorColumn, bytes);
        EXPECT_EQ(bytes, c.bytes);
    }
}

// A terminal told to show more colours than its entry has (as COLORTERM
// says) is sent them in the common forms, and its own entry stays in force.
TEST(TerminalEncoder, ColoursBeyondTheEntryComeFromAStandIn) {
    const struct {
        const char* entry;
        ColourDepth depth;
        int fg, bg;
        const char* bytes;
    } cases[] = {
        {"xterm-256color", ColourDepth::kDirect, 0xAA5500, 0x000008,
         "\x1b[38;2;170;85;0m\x1b[48;2;0;0;8m"},
        {"screen", ColourDepth::k256, 130, 19, "\x1b[38;5;130m\x1b[48;5;19m"},
        {"screen", ColourDepth::k8, 3, 4, "\x1b[33m\x1b[44m"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        ASSERT_TRUE(UseTerminal(c.entry));
        const int colours = tigetnum("colors");
        EXPECT_TRUE(TerminfoShowsDepth(c.depth));
        const TerminalCodes codes = TerminfoCodes(c.depth, true);
        std::string bytes;
        codes.expand(bytes, codes.foreground, c.fg, 0);
        codes.expand(bytes, codes.background, c.bg, 0);
        EXPECT_EQ(bytes, c.bytes);
        EXPECT_EQ(tigetnum("colors"), colours) << "the terminal's own entry is back in force";
    }
}

}  // namespace
