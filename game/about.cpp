#include "game/about.h"

#include <string_view>

#include "console/console.h"
#include "game/layout.h"
#include "game/text_out.h"
#include "screenkit/windows.h"

namespace globika::game {

using namespace globika::console;
using namespace globika::screenkit;

namespace {

constexpr uint8_t kPromptColumn = 30;
constexpr std::string_view kPrompt = "Nacisnij jakis klawisz...";

}  // namespace

void ShowAbout(uint8_t x, uint8_t y) {
    // The box has the size of kAboutBox wherever its corner is, edged by two
    // columns of dots.
    const Box box{x, y, static_cast<uint8_t>(x + (kAboutBox.x2 - kAboutBox.x1)),
                  static_cast<uint8_t>(y + (kAboutBox.y2 - kAboutBox.y1))};
    SetBackground(kAboutBackground);
    ClearBox(box);
    DrawDotColumn(box.x1 + 1, box.y1, box.y2, kAboutBackground, kBlack);
    DrawDotColumn(box.x2 - 1, box.y1, box.y2, kAboutBackground, kBlack);
    WriteAt(x + 3, y + 1, "GLOBIKA - stolice panstw", kBlack);
    WriteAt(x + 3, y + 2, "Gra edukacyjna z geografii", kBlack);
    WriteAt(x + 3, y + 4, "Siedem zestawow, 23 pytania", kBlack);
    WriteAt(x + 3, y + 5, "Milej zabawy i nauki!", kBlack);
    // The prompt overlaps both key hints, so they are hidden first.
    SetBackground(kBlue);
    WriteAt(kEscHintColumn, kMenuHintRow, kEscHint, kBlue);
    WriteAt(kAboutHintColumn, kMenuHintRow, kAboutHint, kBlue);
    WriteAt(kPromptColumn, kMenuHintRow, kPrompt, kYellow);

    ReadKeyCode();

    SetBackground(kBlue);
    ClearBox(box);
    WriteAt(kPromptColumn, kMenuHintRow, kPrompt, kBlue);
}

}  // namespace globika::game
