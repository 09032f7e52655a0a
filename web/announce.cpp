// The reader knows where the game's screens put what a player must hear: it
// watches a few areas, each perhaps only in one background colour (the
// highlight bar is cyan, dialogs light grey, the marks green), and reads each
// row of an area whose cells changed. A row is read as its visible
// characters: cells in their own background colour and the line and block
// characters count as blanks, runs of blanks as one, and a row with no letter
// or digit (a frame, the banner's stars) is not read at all.
#include "web/announce.h"

#include "console/charset.h"

namespace {

constexpr int kAnyBackground = -1;

// Columns x1-x2 of rows y1-y2, 1-based.
struct Area {
    int x1, y1, x2, y2;
    int background;  // only cells of this background are read; or kAnyBackground
};

// In the order they are read.
constexpr Area kAreas[] = {
    {9, 1, 71, 2, kAnyBackground},    // the quiz's title bar: the set, the player's name
    {2, 2, 7, 24, kGreen},            // the marks of right answers
    {73, 2, 78, 24, kGreen},          // the marks of wrong answers
    {2, 10, 29, 10, kBlue},           // the menu's heading
    {2, 14, 29, 20, kCyan},           // the menu's highlighted entry
    {39, 13, 68, 17, kBrown},         // the about box
    {10, 10, 70, 16, kLightGrey},     // dialogs: the name, the question and correction, the rating
    {9, 24, 71, 25, kAnyBackground},  // key hints and prompts, between the marks
};

bool SameCell(Cell a, Cell b) {
    return a.ch == b.ch && a.fg == b.fg && a.bg == b.bg;
}

bool IsLineOrBlock(uint8_t ch) {
    return ch >= 176 && ch <= 223;
}

bool IsLetterOrDigit(uint8_t ch) {
    return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ||
           (ch >= 128 && ch <= 165) || (ch >= 224 && ch <= 238);
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The visible text of columns x1-x2 of row y (1-based), or empty when it
// holds no letter or digit.
std::string RowText(const ScreenCells& cells, int y, int x1, int x2, int background) {
    std::string text;
    bool blank = false, worthReading = false;
    for (int x = x1; x <= x2; ++x) {
        const Cell cell = cells[y - 1][x - 1];
        const bool shows = (background == kAnyBackground || cell.bg == background) &&
                           cell.fg != cell.bg && !IsLineOrBlock(cell.ch) && cell.ch != ' ' &&
                           cell.ch != 0 && cell.ch != 255;
        if (!shows) {
            blank = !text.empty();
            continue;
        }
        if (blank) text += ' ';
        blank = false;
        worthReading = worthReading || IsLetterOrDigit(cell.ch);
        AppendUtf8(text, kCp437ToUnicode[cell.ch]);
    }
    return worthReading ? text : std::string();
}

bool RowChanged(const ScreenCells& before, const ScreenCells& now, int y, int x1, int x2) {
    for (int x = x1; x <= x2; ++x)
        if (!SameCell(before[y - 1][x - 1], now[y - 1][x - 1])) return true;
    return false;
}

// True when the only change is one cell at the cursor or just left of it: a
// typed character's echo, or its erasure.
bool OnlyAnEcho(const ScreenCells& before, const ScreenCells& now, int cursorX, int cursorY) {
    int changed = 0, changedX = 0, changedY = 0;
    for (int y = 1; y <= kScreenHeight; ++y) {
        for (int x = 1; x <= kScreenWidth; ++x) {
            if (SameCell(before[y - 1][x - 1], now[y - 1][x - 1])) continue;
            if (++changed > 1) return false;
            changedX = x;
            changedY = y;
        }
    }
    return changed == 1 && changedY == cursorY && (changedX == cursorX || changedX == cursorX - 1);
}

}  // namespace

std::string AnnouncementOf(const ScreenCells& before, const ScreenCells& now, int cursorX,
                           int cursorY) {
    if (OnlyAnEcho(before, now, cursorX, cursorY)) return {};
    std::string lines;
    for (const Area& area : kAreas) {
        for (int y = area.y1; y <= area.y2; ++y) {
            if (!RowChanged(before, now, y, area.x1, area.x2)) continue;
            const std::string text = RowText(now, y, area.x1, area.x2, area.background);
            if (text.empty()) continue;
            if (!lines.empty()) lines += '\n';
            lines += text;
        }
    }
    return lines;
}
