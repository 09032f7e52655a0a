// The rating screen: the verb chosen by the name's last letter, the comment
// for each score, the box on the screen, and the keys that leave it.
#include "game/rating.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "headless/headless.h"
#include "screenkit/windows.h"
#include "tests/support/golden.h"
#include "tests/support/screen.h"

using namespace globika;
using namespace globika::console;
using namespace globika::game;
using namespace globika::headless;
using namespace globika::screenkit;
using namespace globika::tests;

namespace {

// A screen of dark grey dots on magenta, so that every cell the rating
// screen writes shows.
void SetUpRating() {
    // Keys are queued after this returns and before ShowRating runs, so that the reset does not
    // come between them.
    HeadlessReset();
    for (auto& row : console::state.cells)
        for (Cell& cell : row)
            cell = Cell{'.', kDarkGrey, kMagenta};
}

// The rating of `score` for `name`, in the look the name dialog leaves.
Flow ShowRatingFor(const char* name, uint8_t score) {
    // Built anew for each call, so nothing one rating does to the spec can carry over into the
    // next.
    WindowSpec dialogSpec{.title = " Imie ",
                          .frameColour = kWhite,
                          .shadowColour = kBlack,
                          .background = kLightGrey,
                          .titleColour = kWhite,
                          .frameStyle = FrameStyle::Double,
                          .screenType = ScreenType::Rows25,
                          .titleAlign = TitleAlign::Middle};
    return ShowRating(dialogSpec, name, score);
}

// Shows the rating and leaves it with ESC.
void Rate(const char* name, uint8_t score) {
    SetUpRating();
    // Queued ahead, so ShowRating finds it at its first wait and returns. The box stays on the
    // screen for the caller to read.
    HeadlessPress(kKeyEscape);
    EXPECT_EQ(ShowRatingFor(name, score), Flow::Quit);
}

TEST(Rating, BoxOverTheClearedGameBox) {
    Rate("Ola", 15);
    // Columns 9-72 and rows 9-17. The dots from SetUpRating would show in any cell that the rating
    // screen failed to cover.
    ExpectScreenRegion({9, 9, 72, 17}, ReadGoldenScreen("tests/game/rating_box.txt"));
}

TEST(Rating, FeminineVerbOnlyForANameEndingInA) {
    struct Case {
        const char* name;
        const char* line;  // row 11, columns 21-58
    };
    // A capital A counts as well, but the very last character decides: a blank or a digit after
    // the "a" gives "Zdobyles", and so does an empty name, which has no last letter.
    const Case cases[] = {
        {"Ola", "        Zdobylas punktow 7.           "},
        {"OLA", "        Zdobylas punktow 7.           "},
        {"Jan", "        Zdobyles punktow 7.           "},
        {"Ola ", "        Zdobyles punktow 7.           "},
        {"Ola7", "        Zdobyles punktow 7.           "},
        {"", "        Zdobyles punktow 7.           "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rate(c.name, 7);
        EXPECT_EQ(RowText(11, 21, 58), c.line);
    }
}

TEST(Rating, CommentForEachScore) {
    struct Case {
        uint8_t score;
        const char* line;     // row 11, columns 21-58
        const char* comment;  // row 12, columns 21-58
    };
    // Scores 0, 5, 10, 15, 20 and 23 have comments of their own; 1, 4, 12 and 22 stand for the
    // rest, which share one. The score line starts in column 29 whatever its length, so a second
    // digit takes one of the blanks after it: 11 of them for 5, 10 for 10.
    const Case cases[] = {
        {0, "        Zdobyles punktow 0.           ", "    Ty baranie nic nie umiesz !!!     "},
        {5, "        Zdobyles punktow 5.           ", "     Czynisz znaczne postepy !!!      "},
        {10, "        Zdobyles punktow 10.          ", "        Polmetek za toba !!!          "},
        {15, "        Zdobyles punktow 15.          ", "      No, no, no calkiem niezle.      "},
        {20, "        Zdobyles punktow 20.          ", "            Wysmienicie !!!           "},
        {23, "        Zdobyles punktow 23.          ", "       Nauka nie poszla w las.        "},
        {1, "        Zdobyles punktow 1.           ", "              Niezle !!!              "},
        {4, "        Zdobyles punktow 4.           ", "              Niezle !!!              "},
        {12, "        Zdobyles punktow 12.          ", "              Niezle !!!              "},
        {22, "        Zdobyles punktow 22.          ", "              Niezle !!!              "},
    };
    for (const Case& c : cases) {
        // Cast because a uint8_t would be printed as a character, not as a number.
        SCOPED_TRACE(static_cast<int>(c.score));
        Rate("Jan", c.score);
        EXPECT_EQ(RowText(11, 21, 58), c.line);
        EXPECT_EQ(RowText(12, 21, 58), c.comment);
    }
}

TEST(Rating, F5AndQuestionMarkRestartEscQuits) {
    struct Case {
        const char* name;
        void (*press)();
        Flow flow;
    };
    const Case cases[] = {
        {"F5", [] { HeadlessPressExtended(kScanF5); }, Flow::Restart},
        {"?", [] { HeadlessPress('?'); }, Flow::Restart},
        {"ESC", [] { HeadlessPress(kKeyEscape); }, Flow::Quit},
        {"letters, then F5",
         [] {
             HeadlessType("abc");
             HeadlessPressExtended(kScanF5);
         },
         Flow::Restart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpRating();
        // After the reset and before the rating, which then reads the keys without needing a hook.
        c.press();
        EXPECT_EQ(ShowRatingFor("Jan", 3), c.flow);
        // Nothing may stay queued: the letters have to be read and passed over, and a key left
        // behind would reach whatever screen comes next.
        EXPECT_EQ(HeadlessKeysLeft(), 0u);
    }
}

TEST(Rating, OtherKeysChangeNothing) {
    SetUpRating();
    std::string text, foreground, background;
    int cursorX = 0, cursorY = 0, waits = 0;
    // The first wait records the screen and queues the keys under test. The second comes once all
    // of them have been read, and compares.
    HeadlessWhenKeysRunOut([&] {
        if (++waits == 1) {
            text = ScreenText();
            foreground = ScreenForeground();
            background = ScreenBackground();
            cursorX = console::state.cursorX;
            cursorY = console::state.cursorY;
            // Leaves out "?" and ESC, since each of them ends the rating screen.
            HeadlessType("aZq5 \r\b\t");
            // F5 is missing from these extended keys because it restarts the game.
            for (uint8_t scan : {kScanUp, kScanDown, kScanLeft, kScanRight, kScanHome, kScanEnd,
                                 kScanPgUp, kScanPgDn, kScanInsert, kScanDelete, kScanF1, kScanF10})
                HeadlessPressExtended(scan);
            // Character codes above the ASCII range, which must be ignored like the letters.
            for (uint8_t code : {0x80, 0xE9, 0xFF})
                HeadlessPress(code);
            return;
        }
        EXPECT_EQ(ScreenText(), text);
        EXPECT_EQ(ScreenForeground(), foreground);
        EXPECT_EQ(ScreenBackground(), background);
        EXPECT_EQ(console::state.cursorX, cursorX);
        EXPECT_EQ(console::state.cursorY, cursorY);
        // Only now does ESC end the rating, so a Quit result comes from this key and not from one
        // of those before it.
        HeadlessPress(kKeyEscape);
    });
    EXPECT_EQ(ShowRatingFor("Jan", 3), Flow::Quit);
    // If one of the keys had left the screen, the hook would have run just once.
    EXPECT_EQ(waits, 2);
}

}  // namespace
