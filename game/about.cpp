#include "game/about.h"

#include "console/console.h"
#include "game/layout.h"
#include "game/text_out.h"

namespace globika::game {

using namespace globika::console;

void ShowAbout(uint8_t x, uint8_t y) {
    // The box: 34 columns by 7 rows, edged by two columns of dots.
    SetBackground(kAboutBackground);
    SetWindow(x, y, x + 33, y + 6);
    ClearWindow();
    SetWindow(1, 1, kScreenWidth, kScreenHeight);
    DrawDotColumn(x + 1, y, y + 6, kAboutBackground, kBlack);
    DrawDotColumn(x + 32, y, y + 6, kAboutBackground, kBlack);
    WriteAt(x + 3, y + 1, "GLOBIKA - stolice panstw", kBlack);
    WriteAt(x + 3, y + 2, "Gra edukacyjna z geografii", kBlack);
    WriteAt(x + 3, y + 4, "Siedem zestawow, 23 pytania", kBlack);
    WriteAt(x + 3, y + 5, "Milej zabawy i nauki!", kBlack);
    // The prompt overlaps both key hints, so they are hidden first.
    SetBackground(kBlue);
    WriteAt(20, kMenuHintRow, "ESC - Wyjdz", kBlue);
    WriteAt(50, kMenuHintRow, "F5  - O... ", kBlue);
    WriteAt(30, kMenuHintRow, "Nacisnij jakis klawisz...", kYellow);

    ReadKeyCode();

    SetBackground(kBlue);
    SetWindow(x, y, x + 33, y + 6);
    ClearWindow();
    SetWindow(1, 1, kScreenWidth, kScreenHeight);
    WriteAt(30, kMenuHintRow, "Nacisnij jakis klawisz...", kBlue);
}

}  // namespace globika::game
