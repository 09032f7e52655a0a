// The reader knows where the game's screens put what a player must hear: it
// watches a few areas, each perhaps only in one background colour (the
// highlight bar is cyan, dialogs light grey, the marks green), and reads each
// row of an area whose cells changed. A row is read as its visible
// characters: cells in their own background colour and the line and block
// characters count as blanks, runs of blanks as one, and a row with no letter
// or digit (a frame, the banner's stars) is not read at all.
#include "web/announce.h"

#include <algorithm>

#include "console/charset.h"
#include "game/layout.h"

namespace globika::web {

using namespace globika::console;
using namespace globika::game;
using namespace globika::screenkit;

namespace {

constexpr int kAnyBackground = -1;

// Columns x1-x2 of rows y1-y2, 1-based.
struct Area {
    int x1, y1, x2, y2;
    int background;  // only cells of this background are read; or kAnyBackground
};

// A background as the cells hold it: only its low three bits.
constexpr int Shown(uint8_t background) {
    return background % 8;
}

// The inside of a frame, its edges left out.
constexpr Area Inside(Box box, int background) {
    return {box.x1 + 1, box.y1 + 1, box.x2 - 1, box.y2 - 1, background};
}

// The smallest area that holds all three dialog boxes.
constexpr Area kDialogs = {
    std::min({kNameBox.x1, kGameBox.x1, kRatingBox.x1}),
    std::min({kNameBox.y1, kGameBox.y1, kRatingBox.y1}),
    std::max({kNameBox.x2, kGameBox.x2, kRatingBox.x2}),
    std::max({kNameBox.y2, kGameBox.y2, kRatingBox.y2}),
    Shown(kDialogBackground),
};

// In the order they are read.
constexpr Area kAreas[] = {
    // the quiz's title bar: the set, the player's name
    {kTitleBar.x1, kTitleBar.y1, kTitleBar.x2, kTitleBar.y1 + 1, kAnyBackground},
    Inside(kRightMarks, Shown(kMarkBackground)),  // the marks of right answers
    Inside(kWrongMarks, Shown(kMarkBackground)),  // the marks of wrong answers
    // the menu's heading, and its highlighted entry
    {kMenuLabels.x1, kHeadingRow, kMenuLabels.x2, kHeadingRow, kBlue},
    {kMenuLabels.x1, kMenuLabels.y1, kMenuLabels.x2, kMenuLabels.y2, Shown(kMenuHighlight)},
    // the about box, inside its columns of dots
    {kAboutBox.x1 + 2, kAboutBox.y1 + 1, kAboutBox.x2 - 2, kAboutBox.y2 - 1,
     Shown(kAboutBackground)},
    kDialogs,  // the name, the question and correction, the rating
    // key hints and prompts, between the marks
    {kRightMarks.x2 + 1, kMenuHintRow, kWrongMarks.x1 - 1, kGameHintRow, kAnyBackground},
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

}  // namespace globika::web
