// Where the game's screens put what other code reads back: the menu, the
// dialog boxes, the quiz's question, answer field, correction and marks, the
// title bar and the key hints. The game draws from these names, and the
// screen reader's areas, the tests' game driver, the tour and the terminal
// bench read them from here, so that a box moved here moves for all of them.
// Positions are absolute, column and row from 1. A position that only the
// game's own drawing uses stays a literal where it is drawn.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "screenkit/frames.h"

namespace globika::game {

// ---- The main screen

// The continent menu: label k (1 to 7) fills row y1 + k - 1 from x1 to x2.
constexpr screenkit::Box kMenuLabels{5, 14, 25, 20};
// The background of the highlighted label: light cyan, which shows as cyan.
constexpr uint8_t kMenuHighlight = console::kLightCyan;
// The row of the two panels' headings; the menu's stands over the labels.
constexpr uint8_t kHeadingRow = 10;
// The right-hand panel's two notes, which explain the marks "^" and "^^" that
// end two menu labels: each note begins with its mark.
constexpr screenkit::Box kMenuNotes[] = {{31, 12, 78, 13}, {31, 17, 78, 19}};
// The row of the main screen's key hints, and of the about box's prompt. The
// about box hides the hints while it is open, and the menu shows them again.
constexpr uint8_t kMenuHintRow = 24;
constexpr uint8_t kEscHintColumn = 20;
constexpr std::string_view kEscHint = "ESC - Wyjdz";
constexpr uint8_t kAboutHintColumn = 50;
constexpr std::string_view kAboutHint = "F5  - O... ";
// The about box, brown, with a column of dots inside each side edge.
constexpr screenkit::Box kAboutBox{37, 12, 70, 18};
constexpr uint8_t kAboutBackground = console::kBrown;

// ---- The game screen

// The top box: the set's title on its top edge, the player's name below it.
constexpr screenkit::Box kTitleBar{9, 1, 71, 3};
// The framed columns of the marks, right answers left and wrong ones right,
// each with its title on its top edge.
constexpr screenkit::Box kRightMarks{1, 1, 8, 25};
constexpr screenkit::Box kWrongMarks{72, 1, 79, 25};
constexpr uint8_t kRightTitleColumn = kRightMarks.x1 + 1;
constexpr std::string_view kRightTitle = "Dobrze";
constexpr uint8_t kWrongTitleColumn = kWrongMarks.x1 + 2;
constexpr std::string_view kWrongTitle = " Zle ";
// The row of a column's `count`th mark (1 to 23): the first stands on the
// row above the bottom edge, each later one a row higher.
constexpr uint8_t MarkRow(screenkit::Box column, int count) {
    return static_cast<uint8_t>(column.y2 - count);
}
// A mark's background: light green, which shows as green.
constexpr uint8_t kMarkBackground = console::kLightGreen;
// The row of the name hint and, once the questions begin, the key legend.
constexpr uint8_t kGameHintRow = 25;
// The background of the name box, the game box and the rating box.
constexpr uint8_t kDialogBackground = console::kLightGrey;
// The name box, and the field inside it where the name is typed.
constexpr screenkit::Box kNameBox{15, 10, 60, 12};
constexpr screenkit::Box kNameField{kNameBox.x1 + 20, kNameBox.y1 + 1, kNameBox.x2 - 3,
                                    kNameBox.y2 - 1};
// The game box: "Stolica " and the country from the question's place, the
// answer field further along its row, the correction two rows lower.
constexpr screenkit::Box kGameBox{10, 11, 69, 15};
constexpr uint8_t kQuestionColumn = kGameBox.x1 + 2;
constexpr uint8_t kQuestionRow = kGameBox.y1 + 1;
constexpr uint8_t kAnswerColumn = 40;
constexpr uint8_t kAnswerLength = 28;
constexpr uint8_t kCorrectionRow = kGameBox.y1 + 3;
// The rating box, titled on its top edge: the score line, then the comment on
// the row below.
constexpr screenkit::Box kRatingBox{20, 10, 59, 13};
constexpr std::string_view kRatingTitle = "Ocena";
constexpr uint8_t kScoreColumn = kRatingBox.x1 + 9;
constexpr uint8_t kScoreRow = kRatingBox.y1 + 1;
constexpr uint8_t kCommentColumn = kRatingBox.x1 + 5;
constexpr uint8_t kCommentRow = kRatingBox.y1 + 2;

}  // namespace globika::game
