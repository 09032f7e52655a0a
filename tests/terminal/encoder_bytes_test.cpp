// The encoder's bytes, exactly, on every terminal type of the model test,
// against tests/terminal/encoder_bytes.txt: those of a fixed run of screens
// as the game draws them (a first screen, a menu move, typing, a verdict,
// blanking, a box taken away, leaving), and the length and hash of those of
// the model test's random updates. The model test proves that the bytes draw
// the right screen; this one, that a change meant to keep the output keeps
// every byte of it. GLOBIKA_RECORD=1 writes the file anew from what the
// encoder sends.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "terminal/encoder.h"
#include "terminal/terminfo.h"
#include "tests/support/encoder_check.h"
#include "tests/support/golden.h"

// GCC 12 at -O3 warns of an overlap inside std::string's operator+ that cannot happen.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

using namespace globika::console;
using namespace globika::terminal;
using namespace globika::tests;

namespace {

using Screen = Cell[kScreenHeight][kScreenWidth];

const std::string kGoldenPath = SourcePath("tests/terminal/encoder_bytes.txt");

void Put(Screen& screen, int row, int column, std::string_view text, uint8_t fg, uint8_t bg) {
    for (std::size_t k = 0; k < text.size() && column + static_cast<int>(k) < kScreenWidth; ++k)
        screen[row][column + k] = Cell{static_cast<uint8_t>(text[k]), fg, bg};
}

void Run(Screen& screen, int row, int column, int length, uint8_t ch, uint8_t fg, uint8_t bg) {
    for (int x = column; x < column + length && x < kScreenWidth; ++x)
        screen[row][x] = Cell{ch, fg, bg};
}

// A blue page with a framed, shadowed menu whose first entry is highlighted, a
// question with its answer field, a rule, a run of one letter, characters
// beyond ASCII and the bottom-right cell taken.
void FirstScreen(Screen& s) {
    for (auto& row : s)
        for (Cell& cell : row)
            cell = Cell{' ', kWhite, kBlue};
    Run(s, 1, 10, 1, 201, kYellow, kBlue);
    Run(s, 1, 11, 58, 205, kYellow, kBlue);
    Run(s, 1, 69, 1, 187, kYellow, kBlue);
    for (int y = 2; y < 8; ++y) {
        Run(s, y, 10, 1, 186, kYellow, kBlue);
        Run(s, y, 69, 1, 186, kYellow, kBlue);
        Run(s, y, 70, 1, 219, kDarkGrey, kBlack);
    }
    Run(s, 8, 10, 1, 200, kYellow, kBlue);
    Run(s, 8, 11, 58, 205, kYellow, kBlue);
    Run(s, 8, 69, 1, 188, kYellow, kBlue);
    Run(s, 9, 11, 60, 219, kDarkGrey, kBlack);
    Put(s, 2, 36, "GLOBIKA", kLightCyan, kBlue);
    Run(s, 4, 12, 56, ' ', kBlack, kCyan);
    Put(s, 4, 14, "1. Europa", kBlack, kCyan);
    Put(s, 5, 14, "2. Azja", kWhite, kBlue);
    Put(s, 6, 14, "3. Afryka", kWhite, kBlue);
    Put(s, 11, 10, "Stolica Polski", kYellow, kBlue);
    Run(s, 11, 40, 20, ' ', kBlack, kLightGrey);
    Run(s, 19, 10, 60, 196, kLightGrey, kBlue);
    Run(s, 21, 10, 30, '=', kLightGreen, kBlue);
    Put(s, 22, 2, "\x82l\x82ment 20\xF8", kWhite, kBlue);
    Run(s, 24, 79, 1, '*', kLightRed, kBlue);
}

struct Step {
    const char* name;
    void (*change)(Screen& s);
    int cursorRow, cursorColumn;
};

const Step kSteps[] = {
    {"first screen", FirstScreen, 11, 40},
    {"nothing", [](Screen&) {}, 11, 40},
    {"menu move",
     [](Screen& s) {
         Run(s, 4, 12, 56, ' ', kWhite, kBlue);
         Put(s, 4, 14, "1. Europa", kWhite, kBlue);
         Run(s, 5, 12, 56, ' ', kBlack, kCyan);
         Put(s, 5, 14, "2. Azja", kBlack, kCyan);
     },
     11, 40},
    {"three letters typed", [](Screen& s) { Put(s, 11, 40, "War", kBlack, kLightGrey); }, 11, 43},
    {"a letter taken back", [](Screen& s) { Put(s, 11, 42, " ", kBlack, kLightGrey); }, 11, 42},
    {"the cursor home", [](Screen&) {}, 0, 0},
    {"a verdict", [](Screen& s) { Put(s, 14, 2, "Dobrze", kWhite, kGreen); }, 11, 42},
    {"the field blanked", [](Screen& s) { Run(s, 11, 40, 20, ' ', kBlack, kLightGrey); }, 11, 40},
    {"rows blanked in the middle and to the end",
     [](Screen& s) {
         Run(s, 2, 36, 7, ' ', kWhite, kBlue);
         Run(s, 22, 2, 78, ' ', kWhite, kBlue);
     },
     11, 40},
    {"the menu taken away",
     [](Screen& s) {
         for (int y = 1; y < 10; ++y)
             Run(s, y, 10, 61, ' ', kWhite, kBlue);
     },
     24, 0},
};

const char* DepthName(ColourDepth depth) {
    switch (depth) {
        case ColourDepth::kMono:
            return "no colours";
        case ColourDepth::k8:
            return "8 colours";
        case ColourDepth::k16:
            return "16 colours";
        case ColourDepth::k256:
            return "256 colours";
        case ColourDepth::kDirect:
            return "direct colours";
    }
    return "";
}

// Printable ASCII and bytes from 0x80 (UTF-8, which the encoder sends whole)
// as they are, ESC as \e, a backslash as \\, other bytes (and a blank at the
// end) as \xNN.
std::string Escaped(const std::string& bytes) {
    std::string text;
    for (unsigned char b : bytes) {
        if (b == '\\') {
            text += "\\\\";
        } else if (b == 0x1B) {
            text += "\\e";
        } else if (b >= 0x20 && b != 0x7F) {
            text += static_cast<char>(b);
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", b);
            text += code;
        }
    }
    // A line never ends in a blank, which editors take away.
    if (!text.empty() && text.back() == ' ') text.replace(text.size() - 1, 1, "\\x20");
    return text;
}

std::string Line(const char* name, const std::string& bytes) {
    return std::string(name) + ":" + (bytes.empty() ? "" : " " + Escaped(bytes)) + "\n";
}

// The steps on one terminal: a heading, then a line for each step, one for
// leaving and one for each seed of the model test's random updates.
std::string BytesOfCase(const EncoderCase& c) {
    std::string text = std::string("== ") + c.term + (c.utf8 ? ", UTF-8, " : ", not UTF-8, ") +
                       DepthName(c.depth) + "\n";
    if (!UseTerminal(c.term)) return text + "no terminfo entry\n";
    const CellForms forms = TerminfoCellForms(c.depth, c.utf8);
    Encoder encoder;
    encoder.codes = TerminfoCodes(c.depth, c.utf8);
    Screen screen;
    OutputCell cells[kScreenHeight][kScreenWidth];
    std::string bytes;
    for (const Step& step : kSteps) {
        step.change(screen);
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x)
                cells[y][x] = OutputCellOf(screen[y][x], forms);
        bytes.clear();
        EncodeFrame(encoder, cells, step.cursorRow, step.cursorColumn, bytes);
        text += Line(step.name, bytes);
    }
    bytes.clear();
    EncoderLeave(encoder, bytes);
    text += Line("leaving", bytes);
    // The model test's updates, too many to keep: their length and a hash.
    for (uint32_t seed = 1; seed <= 2; ++seed) {
        const std::vector<uint8_t> data = RandomUpdates(seed);
        std::string sent;
        CheckEncoderUpdates(c, data.data(), data.size(), &sent);
        uint64_t hash = 0xCBF29CE484222325u;  // FNV-1a
        for (unsigned char b : sent)
            hash = (hash ^ b) * 0x100000001B3u;
        char line[96];
        std::snprintf(line, sizeof line, "random updates, seed %u: %zu bytes, hash %016llX\n",
                      static_cast<unsigned>(seed), sent.size(),
                      static_cast<unsigned long long>(hash));
        text += line;
    }
    return text;
}

TEST(TerminalEncoder, SendsTheRecordedBytes) {
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    std::string sent =
        "# What the encoder sends for tests/terminal/encoder_bytes_test.cpp's screens,\n"
        "# one line per update. Written by the test with GLOBIKA_RECORD=1.\n";
    for (std::size_t k = 0; k < kEncoderCaseCount; ++k)
        sent += BytesOfCase(kEncoderCases[k]);
    const char* record = std::getenv("GLOBIKA_RECORD");
    if (record != nullptr && std::string_view(record) == "1") {
        std::ofstream(kGoldenPath, std::ios::binary) << sent;
        GTEST_SKIP() << "recorded " << kGoldenPath;
    }
    std::ifstream want(kGoldenPath, std::ios::binary);
    ASSERT_TRUE(want) << kGoldenPath;
    // The first line that differs, under the heading of its terminal.
    std::istringstream got(sent);
    std::string wantLine, gotLine, heading;
    int line = 0;
    for (;;) {
        const bool moreWanted = static_cast<bool>(std::getline(want, wantLine));
        const bool moreGot = static_cast<bool>(std::getline(got, gotLine));
        if (!moreWanted) wantLine = "(the end)";
        if (!moreGot) gotLine = "(the end)";
        ++line;
        if (!moreWanted && !moreGot) break;
        if (moreGot && gotLine.rfind("== ", 0) == 0) heading = gotLine;
        if (moreWanted && moreGot && wantLine == gotLine) continue;
        ADD_FAILURE() << "line " << line << ", " << heading << "\nwanted: " << wantLine
                      << "\nsent:   " << gotLine;
        break;
    }
}

}  // namespace
