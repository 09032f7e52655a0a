// The game draws where game/layout.h says. The screen reader, the tests'
// driver, the tour and the terminal bench find the game's boxes, question,
// answer field, marks and hints through that header, so each named place is
// checked here against what a whole run headless actually puts on the screen:
// found by its colour, its frame corners, its text or the cursor.
#include "game/layout.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "console/console.h"
#include "tests/game/menu_driver.h"
#include "tests/support/game_driver.h"

using namespace globika;
using namespace globika::console;
using namespace globika::game;
using namespace globika::headless;
using namespace globika::screenkit;
using namespace globika::tests;

namespace {

using Corners = std::array<int, 4>;

Corners CornersOf(Box box) {
    return {box.x1, box.y1, box.x2, box.y2};
}

// The smallest rectangle within `within` that holds every cell on
// `background` (as the cells hold it, its low three bits) but the full blocks
// of a shadow; all 0 when there is none.
Corners Bounds(uint8_t background, Box within = {1, 1, kScreenWidth, kScreenHeight}) {
    Corners found{0, 0, 0, 0};
    for (int y = within.y1; y <= within.y2; ++y) {
        for (int x = within.x1; x <= within.x2; ++x) {
            const Cell cell = console::state.cells[y - 1][x - 1];
            if (cell.bg != background % 8 || cell.ch == 219) continue;
            if (found[0] == 0) found = {x, y, x, y};
            found = {std::min(found[0], x), std::min(found[1], y), std::max(found[2], x),
                     std::max(found[3], y)};
        }
    }
    return found;
}

// The row of a box's inside where a mark of that column stands.
Corners MarkCells(Box column, int count) {
    const int row = MarkRow(column, count);
    return {column.x1 + 1, row, column.x2 - 1, row};
}

bool Shows(int y, std::string_view text) {
    return RowText(y).find(text) != std::string::npos;
}

// Double frame corners at the box's corners.
void ExpectFramed(Box box) {
    EXPECT_EQ(ScreenText(box.x1, box.y1, box.x1, box.y1), "╔");
    EXPECT_EQ(ScreenText(box.x2, box.y2, box.x2, box.y2), "╝");
}

TEST(Layout, TheGameDrawsWhereTheLayoutSays) {
    GameState game;
    const auto cursor = [](int x, int y) { return std::make_pair(x, y); };
    int pausesSeen = 0;
    const auto atPause = [&](uint16_t ms) {
        if (ms != 600 || pausesSeen++ > 0) return;
        // The first wrong answer, its correction shown: the field held
        // exactly its length of the characters typed.
        EXPECT_EQ(RowText(kQuestionRow, kAnswerColumn, kAnswerColumn + kAnswerLength),
                  std::string(kAnswerLength, 'a') + " ");
        EXPECT_EQ(RowText(kCorrectionRow, kQuestionColumn, kQuestionColumn + 7), "Stolica ");
        EXPECT_EQ(Bounds(kMarkBackground, kWrongMarks), MarkCells(kWrongMarks, 1));
        EXPECT_EQ(Bounds(kMarkBackground, kRightMarks), MarkCells(kRightMarks, 1));
    };
    const auto atMenu = [&] {
        HeadlessWhenPausing(atPause);
        const Box first{kMenuLabels.x1, kMenuLabels.y1, kMenuLabels.x2, kMenuLabels.y1};
        EXPECT_EQ(Bounds(kMenuHighlight), CornersOf(first));
        EXPECT_EQ(CursorPosition(), cursor(kMenuLabels.x2 + 1, kMenuLabels.y1));
        EXPECT_NE(RowText(kHeadingRow, kMenuLabels.x1, kMenuLabels.x2).find("WYBIERZ KONTYNENT"),
                  std::string::npos);
        EXPECT_TRUE(Shows(kMenuHintRow, "ESC - Wyjdz"));
        // Each note begins with its mark and ends on its box's last row.
        EXPECT_EQ(RowText(kMenuNotes[0].y1, kMenuNotes[0].x1, kMenuNotes[0].x1 + 2), "^  ");
        EXPECT_EQ(RowText(kMenuNotes[1].y1, kMenuNotes[1].x1, kMenuNotes[1].x1 + 2), "^^ ");
        for (const Box& note : kMenuNotes) {
            EXPECT_NE(RowText(note.y2, note.x1, note.x2), std::string(note.x2 - note.x1 + 1, ' '));
            EXPECT_EQ(
                RowText(note.y2 + 1, note.x1, note.x2).find_first_of("abcdefghijklmnopqrstuvwxyz"),
                std::string::npos);
        }
        HeadlessPressExtended(kScanEnd);
    };
    const auto atLastEntry = [&] {
        const Box last{kMenuLabels.x1, kMenuLabels.y2, kMenuLabels.x2, kMenuLabels.y2};
        EXPECT_EQ(Bounds(kMenuHighlight), CornersOf(last));
        EXPECT_EQ(CursorPosition(), cursor(kMenuLabels.x2 + 1, kMenuLabels.y2));
        HeadlessPressExtended(kScanF5);
    };
    const auto atAboutBox = [&] {
        EXPECT_EQ(Bounds(kAboutBackground), CornersOf(kAboutBox));
        EXPECT_TRUE(Shows(kMenuHintRow, "Nacisnij jakis klawisz..."));
        HeadlessPress('x');
        HeadlessPressExtended(kScanHome);
        HeadlessPress(kKeyEnter);
    };
    const auto atNameBox = [&] {
        EXPECT_EQ(Bounds(kDialogBackground), CornersOf(kNameBox));
        EXPECT_EQ(CursorPosition(), cursor(kNameField.x1, kNameField.y1));
        EXPECT_TRUE(Shows(kGameHintRow, "Wpisz swoje imie?"));
        for (const Box& box : {kTitleBar, kRightMarks, kWrongMarks})
            ExpectFramed(box);
        HeadlessType("Ola\r");
    };
    const auto atFirstQuestion = [&] {
        EXPECT_EQ(Bounds(kDialogBackground), CornersOf(kGameBox));
        EXPECT_EQ(RowText(kQuestionRow, kQuestionColumn, kQuestionColumn + 7), "Stolica ");
        EXPECT_EQ(CursorPosition(), cursor(kAnswerColumn, kQuestionRow));
        EXPECT_TRUE(Shows(kTitleBar.y1 + 1, "Ola"));
        EXPECT_TRUE(Shows(kGameHintRow, "ESC - Wyjdz"));
        EXPECT_TRUE(AnswerRight(game.questions));
    };
    const auto atSecondQuestion = [&] {
        EXPECT_EQ(Bounds(kMarkBackground), MarkCells(kRightMarks, 1));
        HeadlessType(std::string(kAnswerLength + 1, 'a') + "\r");
        for (int question = 3; question <= 23; ++question)
            HeadlessType("x\r");
    };
    const auto atRating = [&] {
        EXPECT_EQ(Bounds(kDialogBackground), CornersOf(kRatingBox));
        EXPECT_EQ(RowText(kScoreRow, kScoreColumn, kScoreColumn + 19), "Zdobylas punktow 1. ");
        EXPECT_EQ(RowText(kCommentRow, kCommentColumn, kCommentColumn + 28),
                  "          Niezle !!!         ");
        EXPECT_EQ(CursorPosition(), cursor(kCommentColumn + 29, kCommentRow));
        HeadlessPress(kKeyEscape);
    };
    EXPECT_EQ(RunProgramThrough(game, {atMenu, atLastEntry, atAboutBox, atNameBox, atFirstQuestion,
                                       atSecondQuestion, atRating}),
              0);
    HeadlessWhenPausing(nullptr);
    EXPECT_EQ(pausesSeen, 22);
}

}  // namespace
