// The main screen is a blue page in a double frame: the banner on top, the
// continent menu in the left panel, two notes in the right one, and the key
// hints at the bottom. The menu moves a highlight over the seven labels.
#include "game/main_screen.h"

#include "console/console.h"
#include "game/about.h"
#include "game/layout.h"
#include "game/quiz.h"
#include "game/text_out.h"
#include "questions/continents.h"
#include "screenkit/frames.h"
#include "screenkit/glyphs.h"

namespace globika::game {

using namespace globika::console;
using namespace globika::screenkit;

namespace {

// The seven menu labels, in Continent order, each as wide as the menu. The
// marks ^ and ^^ refer to the two notes, which begin with the same marks.
const BoundedText<255> continentLabels[questions::kContinentCount] = {
    " Europa              ", " Ameryka Polnocna    ", " Ameryka Poludniowa^ ",
    " Afryka              ", " Azja                ", " Australia           ",
    " Zwiazek Radziecki^^ ",
};

// Builds a glyph from seven rows of five cells, '#' on and '.' off.
constexpr Glyph Letter(const char* const (&rows)[7]) {
    Glyph glyph{};
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 5; ++c)
            glyph.flags[r * 5 + c] = rows[r][c] == '#' ? 1 : 0;
    return glyph;
}

// clang-format off
constexpr Glyph kBannerLetters[7] = {
    Letter({".###.",
            "#...#",
            "#....",
            "#.###",
            "#...#",
            "#...#",
            ".###."}),
    Letter({"#....",
            "#....",
            "#....",
            "#....",
            "#....",
            "#....",
            "#####"}),
    Letter({".###.",
            "#...#",
            "#...#",
            "#...#",
            "#...#",
            "#...#",
            ".###."}),
    Letter({"####.",
            "#...#",
            "#...#",
            "####.",
            "#...#",
            "#...#",
            "####."}),
    Letter({".###.",
            "..#..",
            "..#..",
            "..#..",
            "..#..",
            "..#..",
            ".###."}),
    Letter({"#...#",
            "#..#.",
            "#.#..",
            "##...",
            "#.#..",
            "#..#.",
            "#...#"}),
    Letter({".###.",
            "#...#",
            "#...#",
            "#####",
            "#...#",
            "#...#",
            "#...#"}),
};
// clang-format on

// The seven labels in white, label 1 at (x,y) and each next one a row lower.
void ListContinents(uint8_t x, uint8_t y) {
    SetTextColour(kWhite);
    for (int k = 0; k < questions::kContinentCount; ++k) {
        MoveCursor(x, y + k);
        PutText(continentLabels[k]);
    }
}

void ShowLabel(uint8_t entry, uint8_t x, uint8_t y, uint8_t background) {
    SetTextColour(kWhite);
    SetBackground(background);
    MoveCursor(x, y + entry - 1);
    PutText(continentLabels[entry - 1]);
}

// Label `entry` in white on blue (plain) or on the highlight (the cursor).
void ShowMenuItem(uint8_t entry, uint8_t x, uint8_t y) {
    ShowLabel(entry, x, y, kBlue);
}

void ShowMenuCursor(uint8_t entry, uint8_t x, uint8_t y) {
    ShowLabel(entry, x, y, kMenuHighlight);
}

void ShowKeyHints(uint8_t colour) {
    WriteAt(kEscHintColumn, kMenuHintRow, kEscHint, colour);
    WriteAt(kAboutHintColumn, kMenuHintRow, kAboutHint, colour);
}

// The divider between the two panels, both headings, and the two notes of the
// right-hand panel with the rule between them: all the about box covers.
void DrawPanelDividerAndNotes() {
    DrawVLine(30, 12, 22, LineStyle::Single, kWhite);
    DrawVLine(30, kHeadingRow, kHeadingRow, LineStyle::Single, kWhite);
    WriteAt(7, kHeadingRow, "WYBIERZ KONTYNENT", kLightGreen);
    WriteAt(50, kHeadingRow, "WYJASNIENIA", kLightGreen);
    const Box first = kMenuNotes[0], second = kMenuNotes[1];
    WriteAt(first.x1, first.y1, "^  - w ta opcje  wchodza  wszystkie  panstwa", kWhite);
    WriteAt(first.x1, first.y1 + 1, "     Ameryki Polnocnej i  Ameryki Srodkowej.", kWhite);
    DrawHLine(31, 16, 78, LineStyle::Single, kWhite);
    WriteAt(second.x1, second.y1, "^^ - w  ta  opcje wchodza  panstwa  powstale", kWhite);
    WriteAt(second.x1, second.y1 + 1, "     wyniku rozpadu Zwiazku Socjalistycznych", kWhite);
    WriteAt(second.x1, second.y1 + 2, "     Republik Radzieckich.", kWhite);
}

}  // namespace

void DrawMainScreen(uint8_t bannerColour) {
    DrawFrame({1, 1, 79, 25}, FrameStyle::Double, kWhite, kBlue, ScreenType::Rows25);
    DrawHLine(2, 9, 78, LineStyle::Single, kWhite);
    DrawHLine(2, 23, 78, LineStyle::Single, kWhite);
    ShowKeyHints(kYellow);
    DrawHLine(2, 11, 78, LineStyle::Single, kWhite);
    DrawPanelDividerAndNotes();
    ListContinents(kMenuLabels.x1, kMenuLabels.y1);
    DrawBanner(0, bannerColour, kBlue);
}

void DrawBanner(uint16_t pauseMs, uint8_t onColour, uint8_t offColour) {
    for (int k = 0; k < 7; ++k)
        DrawGlyph(kBannerLetters[k], static_cast<uint8_t>(18 + 7 * k), 2, pauseMs, onColour,
                  offColour);
}

Flow RunContinentMenu(GameState& game, uint8_t entry, uint8_t x, uint8_t y) {
    ShowMenuCursor(entry, x, y);
    for (;;) {
        // Every code is compared as it comes: the 0 before an extended key's
        // scan code matches no case, and a character whose code equals a scan
        // code acts as that key: capital K as Left, H as Up, M as Right, P as
        // Down, I as PgUp, G as Home, Q as PgDn, O as End, and "?" as F5.
        const uint8_t code = ReadKeyCode();
        uint8_t next = entry;
        switch (code) {
            case kScanLeft:
            case kScanUp:
                next = entry == 1 ? questions::kContinentCount : entry - 1;
                break;
            case kScanRight:
            case kScanDown:
                next = entry == questions::kContinentCount ? 1 : entry + 1;
                break;
            case kScanPgUp:
            case kScanHome:
                next = 1;
                break;
            case kScanPgDn:
            case kScanEnd:
                next = questions::kContinentCount;
                break;
            case kScanF5:
                // The box hid the key hints and covered part of the right-hand
                // panel, which are drawn again.
                ShowAbout(kAboutBox.x1, kAboutBox.y1);
                DrawPanelDividerAndNotes();
                ShowKeyHints(kYellow);
                continue;
            case kKeyEscape:
                return Flow::Quit;
            case kKeyEnter:
                questions::LoadContinent(game.questions, entry);
                return PlayGame(game);
            default:
                continue;
        }
        ShowMenuItem(entry, x, y);
        entry = next;
        ShowMenuCursor(entry, x, y);
    }
}

}  // namespace globika::game
