/*
 * Turns the headless console's cells into strings that a test can compare with golden rows, and
 * fills those cells with a known pattern. The text and colour readers share one walk over a region
 * and differ only in what they append for a cell. The golden side joins its literals by the same
 * newline rule, so equal screens give equal strings. The readers look at the global console state
 * directly, so a string shows the moment of the call.
 */
#include "tests/support/screen.h"

#include <cstdint>

#include "console/charset.h"
#include "console/console.h"

namespace globika::tests {

using namespace globika::console;

namespace {

// Covers code points up to U+FFFF in one to three bytes: U+2554 becomes E2 95 94.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The corners index the cells directly, so they must lie on the screen.
template <typename CellToText>
std::string ReadRegion(int x1, int y1, int x2, int y2, CellToText cellToText) {
    std::string out;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x)
            cellToText(out, console::state.cells[y - 1][x - 1]);
        // The last row gets no newline, to match Rows.
        if (y < y2) out += '\n';
    }
    return out;
}

}  // namespace

std::string ScreenText(int x1, int y1, int x2, int y2) {
    return ReadRegion(x1, y1, x2, y2, [](std::string& out, const Cell& cell) {
        AppendUtf8(out, kCp437ToUnicode[cell.ch]);
    });
}

std::string ScreenForeground(int x1, int y1, int x2, int y2) {
    return ReadRegion(x1, y1, x2, y2, [](std::string& out, const Cell& cell) {
        // The mask keeps the index within the sixteen digits: colour 14 gives 'e'.
        out += "0123456789abcdef"[cell.fg & 15];
    });
}

std::string ScreenBackground(int x1, int y1, int x2, int y2) {
    return ReadRegion(x1, y1, x2, y2, [](std::string& out, const Cell& cell) {
        out += "0123456789abcdef"[cell.bg & 15];
    });
}

std::pair<int, int> CursorPosition() {
    return {console::state.cursorX, console::state.cursorY};
}

std::pair<int, int> ColoursInForce() {
    return {console::state.textColour, console::state.background};
}

std::array<int, 4> WindowInForce() {
    const Window& w = console::state.window;
    return {w.x1, w.y1, w.x2, w.y2};
}

std::string Rows(const std::vector<std::string_view>& rows) {
    std::string out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) out += '\n';
        out += rows[i];
    }
    return out;
}

namespace {

template <typename Column>
std::string Golden(const std::vector<GoldenRow>& rows, Column column) {
    std::vector<std::string_view> picked;
    for (const GoldenRow& row : rows)
        picked.push_back(row.*column);
    return Rows(picked);
}

}  // namespace

std::string GoldenText(const std::vector<GoldenRow>& rows) {
    return Golden(rows, &GoldenRow::text);
}

std::string GoldenForeground(const std::vector<GoldenRow>& rows) {
    return Golden(rows, &GoldenRow::fg);
}

std::string GoldenBackground(const std::vector<GoldenRow>& rows) {
    return Golden(rows, &GoldenRow::bg);
}

// Needs at least one character, since the last one is repeated: "ab" fills row 1 with 'a' and rows
// 2 to 25 with 'b'.
void FillScreen(std::string_view rowChars) {
    for (int y = 0; y < kScreenHeight; ++y) {
        const std::size_t i = static_cast<std::size_t>(y) < rowChars.size()
                                  ? static_cast<std::size_t>(y)
                                  : rowChars.size() - 1;
        for (Cell& cell : console::state.cells[y])
            cell = Cell{static_cast<uint8_t>(rowChars[i]), kLightGrey, kBlack};
    }
}

}  // namespace globika::tests
