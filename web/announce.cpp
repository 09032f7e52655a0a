// The reader knows where the game's screens put what a player must hear: it
// watches a few areas, each perhaps only in one background colour (the
// highlight bar is cyan, dialogs light grey, the marks green), and reads each
// row of an area whose cells changed. A row is read as its visible
// characters: cells in their own background colour and the line and block
// characters count as blanks, runs of blanks as one, and a row with no letter
// or digit (a frame, the banner's stars) is not read at all.
//
// What the screen leaves to the eye is said: the highlighted entry comes with
// its place in the menu and, when its label ends in a mark, the note that
// begins with that mark; closing the about box says the entry again, and the
// rating box brings the key legend, whose keys are the rating's. A hint the
// screen cuts short is said in full.
#include "web/announce.h"

#include <algorithm>
#include <string_view>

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

// The quiz's title bar: the set, the player's name.
constexpr Area kTitleLines = {kTitleBar.x1, kTitleBar.y1, kTitleBar.x2, kTitleBar.y1 + 1,
                              kAnyBackground};
constexpr Area kRightMarkColumn = Inside(kRightMarks, Shown(kMarkBackground));
constexpr Area kWrongMarkColumn = Inside(kWrongMarks, Shown(kMarkBackground));
constexpr Area kMenuHeading = {kMenuLabels.x1, kHeadingRow, kMenuLabels.x2, kHeadingRow, kBlue};
constexpr Area kMenuEntry = {kMenuLabels.x1, kMenuLabels.y1, kMenuLabels.x2, kMenuLabels.y2,
                             Shown(kMenuHighlight)};
// The about box, inside its columns of dots.
constexpr Area kAboutText = {kAboutBox.x1 + 2, kAboutBox.y1 + 1, kAboutBox.x2 - 2, kAboutBox.y2 - 1,
                             Shown(kAboutBackground)};
// The smallest area that holds all three dialog boxes: the name, the question
// and correction, the rating.
constexpr Area kDialogs = {
    std::min({kNameBox.x1, kGameBox.x1, kRatingBox.x1}),
    std::min({kNameBox.y1, kGameBox.y1, kRatingBox.y1}),
    std::max({kNameBox.x2, kGameBox.x2, kRatingBox.x2}),
    std::max({kNameBox.y2, kGameBox.y2, kRatingBox.y2}),
    Shown(kDialogBackground),
};
// Key hints and prompts, between the marks.
constexpr Area kHints = {kRightMarks.x2 + 1, kMenuHintRow, kWrongMarks.x1 - 1, kGameHintRow,
                         kAnyBackground};
// The rating box's top edge with its title. The name box's title falls there
// too, but its hint is always new with it.
constexpr Area kRatingTitle = {kRatingBox.x1, kRatingBox.y1, kRatingBox.x2, kRatingBox.y1,
                               Shown(kDialogBackground)};

// In the order they are read.
constexpr const Area* kAreas[] = {
    &kTitleLines, &kRightMarkColumn, &kWrongMarkColumn, &kMenuHeading,
    &kMenuEntry,  &kAboutText,       &kDialogs,         &kHints,
};

struct Abbreviation {
    std::string_view shown, said;
};

// The main screen's F5 hint opens the about box.
constexpr Abbreviation kSaidInFull[] = {{"F5 - O...", "F5 - o programie"}};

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

// The rows of `area` worth reading, joined by blanks.
std::string AreaText(const ScreenCells& cells, const Area& area) {
    std::string text;
    for (int y = area.y1; y <= area.y2; ++y) {
        const std::string row = RowText(cells, y, area.x1, area.x2, area.background);
        if (row.empty()) continue;
        if (!text.empty()) text += ' ';
        text += row;
    }
    return text;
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

// The highlighted label on row y, with its place in the menu ("Azja, 5 z 7");
// a mark at its end ("^", "^^") brings the note that begins with that mark,
// in full, as a line of its own.
std::string MenuEntry(const ScreenCells& cells, int y, const std::string& label) {
    std::string said = label + ", " + std::to_string(y - kMenuLabels.y1 + 1) + " z " +
                       std::to_string(kMenuLabels.y2 - kMenuLabels.y1 + 1);
    std::size_t markAt = label.size();
    while (markAt > 0 && !IsLetterOrDigit(static_cast<uint8_t>(label[markAt - 1])))
        --markAt;
    const std::string mark = label.substr(markAt);
    if (mark.empty()) return said;
    for (const Box& note : kMenuNotes) {
        const std::string text =
            AreaText(cells, {note.x1, note.y1, note.x2, note.y2, kAnyBackground});
        if (text.rfind(mark + ' ', 0) == 0) said += '\n' + text;
    }
    return said;
}

std::string SaidInFull(std::string text) {
    for (const Abbreviation& abbreviation : kSaidInFull) {
        const std::size_t at = text.find(abbreviation.shown);
        if (at != std::string::npos) text.replace(at, abbreviation.shown.size(), abbreviation.said);
    }
    return text;
}

}  // namespace

std::string AnnouncementOf(const ScreenCells& before, const ScreenCells& now, int cursorX,
                           int cursorY) {
    if (OnlyAnEcho(before, now, cursorX, cursorY)) return {};
    const bool aboutClosed =
        !AreaText(before, kAboutText).empty() && AreaText(now, kAboutText).empty();
    const bool ratingOpened =
        RowChanged(before, now, kRatingTitle.y1, kRatingTitle.x1, kRatingTitle.x2) &&
        !AreaText(now, kRatingTitle).empty();
    std::string lines;
    for (const Area* area : kAreas) {
        const bool again =
            (area == &kMenuEntry && aboutClosed) || (area == &kHints && ratingOpened);
        for (int y = area->y1; y <= area->y2; ++y) {
            if (!again && !RowChanged(before, now, y, area->x1, area->x2)) continue;
            std::string text = RowText(now, y, area->x1, area->x2, area->background);
            if (text.empty()) continue;
            if (area == &kMenuEntry) text = MenuEntry(now, y, text);
            if (!lines.empty()) lines += '\n';
            lines += SaidInFull(text);
        }
    }
    return lines;
}

std::string FieldText(const ScreenCells& cells, int cursorX, int cursorY) {
    // Typing leaves the cursor just after the field's text. The rating's
    // comment, with the cursor after it, stands on the answer's row too: only
    // a question in its place makes that row a field.
    const Cell question = cells[kQuestionRow - 1][kQuestionColumn - 1];
    const bool name = cursorY == kNameField.y1 && cursorX >= kNameField.x1 &&
                      cursorX <= kNameField.x2 &&
                      cells[cursorY - 1][cursorX - 1].bg == Shown(kDialogBackground);
    const bool answer = cursorY == kQuestionRow && cursorX >= kAnswerColumn &&
                        cursorX <= kAnswerColumn + kAnswerLength &&
                        question.bg == Shown(kDialogBackground) && question.ch != ' ';
    if (!name && !answer) return {};
    std::string text;
    for (int x = name ? kNameField.x1 : kAnswerColumn; x < cursorX; ++x)
        AppendUtf8(text, kCp437ToUnicode[cells[cursorY - 1][x - 1].ch]);
    return text;
}

}  // namespace globika::web
