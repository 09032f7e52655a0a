#include "game/about.h"

#include "console/console.h"
#include "game/main_screen.h"
#include "game/text_out.h"

void ShowAbout(uint8_t x, uint8_t y) {
    // The box: 34 columns by 7 rows of brown, edged by two columns of dots.
    SetBackground(6);
    SetWindow(x, y, x + 33, y + 6);
    ClearWindow();
    SetWindow(1, 1, 80, 25);
    DrawDotColumn(x + 1, y, y + 6, 6, 0);
    DrawDotColumn(x + 32, y, y + 6, 6, 0);
    WriteAt(x + 3, y + 1, "GLOBIKA - stolice panstw", 0);
    WriteAt(x + 3, y + 2, "Gra edukacyjna z geografii", 0);
    WriteAt(x + 3, y + 4, "Siedem zestawow, 23 pytania", 0);
    WriteAt(x + 3, y + 5, "Milej zabawy i nauki!", 0);

    // The prompt overlaps both key hints, so they are hidden first.
    SetBackground(1);
    WriteAt(20, 24, "ESC - Wyjdz", 1);
    WriteAt(50, 24, "F5  - O... ", 1);
    WriteAt(30, 24, "Nacisnij jakis klawisz...", 14);

    ReadKeyCode();

    SetBackground(1);
    SetWindow(x, y, x + 33, y + 6);
    ClearWindow();
    SetWindow(1, 1, 80, 25);
    DrawPanelDividerAndNotes();
    WriteAt(30, 24, "Nacisnij jakis klawisz...", 1);
}
