#include "game/rating.h"

#include "console/console.h"
#include "game/layout.h"
#include "game/text_out.h"
#include "screenkit/windows.h"

namespace globika::game {

using namespace globika::console;
using namespace globika::screenkit;

namespace {

struct Comment {
    uint8_t score;
    const char* text;
};

// Every comment is 29 characters, so each covers the default completely.
constexpr Comment kComments[] = {
    {0, "Ty baranie nic nie umiesz !!!"},  {5, " Czynisz znaczne postepy !!! "},
    {10, "    Polmetek za toba !!!     "}, {15, "  No, no, no calkiem niezle. "},
    {20, "        Wysmienicie !!!      "}, {23, "   Nauka nie poszla w las.   "},
};

}  // namespace

Flow ShowRating(WindowSpec& dialogSpec, std::string_view playerName, uint8_t score) {
    // The game box and its shadow turn blue.
    SetBackground(kBlue);
    SetTextColour(kWhite);
    ClearBox(WithShadow(kGameBox, dialogSpec.screenType));
    dialogSpec.title = kRatingTitle;
    OpenTitledWindow(kRatingBox, dialogSpec);
    SetTextColour(kWhite);
    MoveCursor(kScoreColumn, kScoreRow);
    const bool feminine =
        !playerName.empty() && (playerName.back() == 'a' || playerName.back() == 'A');
    PutText(feminine ? "Zdobylas punktow " : "Zdobyles punktow ");
    PutNumber(score);
    PutChar('.');
    WriteAt(kCommentColumn, kCommentRow, "          Niezle !!!         ", kWhite);
    for (const Comment& comment : kComments)
        if (comment.score == score) WriteAt(kCommentColumn, kCommentRow, comment.text, kWhite);
    for (;;) {
        // Codes are taken one by one, so F5 (0, 63) and "?" (63) both restart.
        const uint8_t code = ReadKeyCode();
        if (code == kKeyEscape) return Flow::Quit;
        if (code == kScanF5) return Flow::Restart;
    }
}

}  // namespace globika::game
