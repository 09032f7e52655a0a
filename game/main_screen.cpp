#include "game/main_screen.h"

#include "console/console.h"
#include "game/about.h"
#include "game/quiz.h"
#include "game/text_out.h"
#include "questions/continents.h"
#include "screenkit/frames.h"
#include "screenkit/glyphs.h"

const BoundedText<255> continentLabels[7] = {
    " Europa              ", " Ameryka Polnocna    ", " Ameryka Poludniowa^ ",
    " Afryka              ", " Azja                ", " Australia           ",
    " Zwiazek Radziecki^^ ",
};

namespace {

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

void ShowLabel(uint8_t entry, uint8_t x, uint8_t y, uint8_t background) {
    SetTextColour(15);
    SetBackground(background);
    MoveCursor(x, y + entry - 1);
    PutText(continentLabels[entry - 1]);
}

}  // namespace

void DrawMainScreen(uint8_t bannerColour) {
    DrawFrame({1, 1, 79, 25}, FrameStyle::Double, 15, 1, ScreenType::Rows25);
    DrawHLine(2, 9, 78, LineStyle::Single, 15);
    DrawHLine(2, 23, 78, LineStyle::Single, 15);
    WriteAt(20, 24, "ESC - Wyjdz", 14);
    WriteAt(50, 24, "F5  - O... ", 14);
    DrawHLine(2, 11, 78, LineStyle::Single, 15);
    DrawPanelDividerAndNotes();
    ListContinents(5, 14);
    DrawBanner(0, bannerColour, 1);
}

void DrawPanelDividerAndNotes() {
    DrawVLine(30, 12, 22, LineStyle::Single, 15);
    DrawVLine(30, 10, 10, LineStyle::Single, 15);
    WriteAt(7, 10, "WYBIERZ KONTYNENT", 10);
    WriteAt(50, 10, "WYJASNIENIA", 10);
    WriteAt(31, 12, "^  - w ta opcje  wchodza  wszystkie  panstwa", 15);
    WriteAt(31, 13, "     Ameryki Polnocnej i  Ameryki Srodkowej.", 15);
    DrawHLine(31, 16, 78, LineStyle::Single, 15);
    WriteAt(31, 17, "^^ - w  ta  opcje wchodza  panstwa  powstale", 15);
    WriteAt(31, 18, "     wyniku rozpadu Zwiazku Socjalistycznych", 15);
    WriteAt(31, 19, "     Republik Radzieckich.", 15);
}

void DrawBanner(uint16_t pauseMs, uint8_t onColour, uint8_t offColour) {
    for (int k = 0; k < 7; ++k)
        DrawGlyph(kBannerLetters[k], static_cast<uint8_t>(18 + 7 * k), 2, pauseMs, onColour,
                  offColour);
}

void ListContinents(uint8_t x, uint8_t y) {
    SetTextColour(15);
    for (int k = 0; k < 7; ++k) {
        MoveCursor(x, y + k);
        PutText(continentLabels[k]);
    }
}

void ShowMenuItem(uint8_t entry, uint8_t x, uint8_t y) {
    ShowLabel(entry, x, y, 1);
}

void ShowMenuCursor(uint8_t entry, uint8_t x, uint8_t y) {
    ShowLabel(entry, x, y, 11);
}

Flow RunContinentMenu(uint8_t entry, uint8_t x, uint8_t y) {
    ShowMenuCursor(entry, x, y);
    for (;;) {
        // Every code is taken as it comes: the 0 before an extended key's scan
        // code matches nothing, and a letter whose code equals a scan code
        // (K, H, M, P, I, G, Q, O, and ? for F5) acts as that key.
        const uint8_t code = ReadKeyCode();
        uint8_t next = entry;
        switch (code) {
            case 75:  // Left
            case 72:  // Up
                next = entry == 1 ? 7 : entry - 1;
                break;
            case 77:  // Right
            case 80:  // Down
                next = entry == 7 ? 1 : entry + 1;
                break;
            case 73:  // PgUp
            case 71:  // Home
                next = 1;
                break;
            case 81:  // PgDn
            case 79:  // End
                next = 7;
                break;
            case 63:  // F5
                ShowAbout(37, 12);
                WriteAt(20, 24, "ESC - Wyjdz", 14);
                WriteAt(50, 24, "F5  - O... ", 14);
                continue;
            case 27:
                return Flow::Quit;
            case 13:
                LoadContinent(entry);
                return PlayGame();
            default:
                continue;
        }
        ShowMenuItem(entry, x, y);
        entry = next;
        ShowMenuCursor(entry, x, y);
    }
}
