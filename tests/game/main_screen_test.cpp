// The main screen and the continent menu, driven through the whole program.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "questions/continents.h"
#include "tests/game/menu_driver.h"

using namespace globika;
using namespace globika::console;
using namespace globika::game;
using namespace globika::headless;
using namespace globika::questions;
using namespace globika::tests;

namespace {

// The look at the screen happens inside the run, in the step that supplies the first key, so it
// catches the menu waiting with nothing pressed yet. ESC then ends the program, and the checks
// follow on the copies.
TEST(MainScreen, FirstPassDrawsTheWholeScreen) {
    Snapshot shown;
    TextMode modeShown = 0;
    const int exitCode = RunProgramThrough({[&] {
        shown = TakeSnapshot();
        modeShown = console::state.mode;
        HeadlessPress(kKeyEscape);
    }});
    ExpectScreen(shown, MainScreen(1));
    EXPECT_EQ(modeShown, kColour80);
    EXPECT_EQ(exitCode, 0);
}

// One run of the menu: the keys pressed from the opening state, where entry 1 is highlighted, and
// the entry from 1 to 7 that must be highlighted afterwards.
struct MenuCase {
    const char* keys;
    std::vector<Press> presses;
    int highlighted;
};

// An extended key arrives as 0 and then its scan code, and the menu also acts on that code when it
// comes alone. So a capital letter with the same code does the same: K is 75 like Left, H is 72
// like Up, P is 80 like Down. Single steps wrap round: Up from entry 1 gives 7, Down from 7 gives
// 1. Home and End stay put when already there.
TEST(ContinentMenu, KeysMoveTheHighlight) {
    const Press down = Ext(kScanDown), end = Ext(kScanEnd);
    const MenuCase cases[] = {
        {"Left", {Ext(kScanLeft)}, 7},
        {"K", {{'K'}}, 7},
        {"Up", {Ext(kScanUp)}, 7},
        {"H", {{'H'}}, 7},
        {"Right", {Ext(kScanRight)}, 2},
        {"M", {{'M'}}, 2},
        {"Down", {down}, 2},
        {"P", {{'P'}}, 2},
        {"Down x3, Left", {down, down, down, Ext(kScanLeft)}, 3},
        {"Down x3, H", {down, down, down, {'H'}}, 3},
        {"Down x3, Right", {down, down, down, Ext(kScanRight)}, 5},
        {"Down x3, PgUp", {down, down, down, Ext(kScanPgUp)}, 1},
        {"Down x3, I", {down, down, down, {'I'}}, 1},
        {"Down x3, Home", {down, down, down, Ext(kScanHome)}, 1},
        {"Down x3, G", {down, down, down, {'G'}}, 1},
        {"Down, PgDn", {down, Ext(kScanPgDn)}, 7},
        {"Down, Q", {down, {'Q'}}, 7},
        {"Down, End", {down, end}, 7},
        {"Down, O", {down, {'O'}}, 7},
        {"End, Right", {end, Ext(kScanRight)}, 1},
        {"End, M", {end, {'M'}}, 1},
        {"End, Down", {end, down}, 1},
        {"End, P", {end, {'P'}}, 1},
        {"Home on entry 1", {Ext(kScanHome)}, 1},
        {"PgUp on entry 1", {Ext(kScanPgUp)}, 1},
        {"End on entry 7", {end, end}, 7},
        {"PgDn on entry 7", {end, Ext(kScanPgDn)}, 7},
        // From entry 3 every moving key would show: the lower-case twins do
        // nothing, nor do extended keys and codes that stand in no row.
        {"lower case", {down, down, {'k'}, {'h'}, {'m'}, {'p'}, {'i'}, {'g'}, {'q'}, {'o'}}, 3},
        {"F1 and other codes",
         {down,
          down,
          Ext(kScanF1),
          Ext(kScanF2),
          Ext(kScanF10),
          Ext(kScanF12),
          Ext(kScanInsert),
          Ext(kScanDelete),
          {'A'},
          {'1'},
          {' '},
          {8},
          {9},
          {0},
          {255}},
         3},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.keys);
        Snapshot shown;
        const auto press = [&] { PressKeys(c.presses); };
        // A step of its own, so the picture is taken once the menu has used up the keys before it
        // and asks for another.
        const auto look = [&] {
            shown = TakeSnapshot();
            HeadlessPress(kKeyEscape);
        };
        RunProgramThrough({press, look});
        // The whole screen is compared, so a row left highlighted after the move fails as well as
        // a wrong target.
        ExpectScreen(shown, MainScreen(c.highlighted));
    }
}

struct EnterCase {
    const char* keys;
    std::vector<Press> presses;
    int size;
    std::string_view title;
    std::string_view lastCountry;
};

// Enter loads the highlighted set and starts a game at the name dialog. The
// game is left by a name, Enter, then ESC in the answer field.
TEST(ContinentMenu, EnterLoadsTheHighlightedSetAndAsksTheName) {
    // The first, a middle and the last entry: three Downs from entry 1 reach 4, End reaches 7.
    const EnterCase cases[] = {
        {"Enter first", {}, 42, "Europa.", "Malty"},
        {"Down x3", {Ext(kScanDown), Ext(kScanDown), Ext(kScanDown)}, 46, "Afryka.", "Zambi"},
        {"End",
         {Ext(kScanEnd)},
         15,
         "Panstwa powstale wyniku rozpadu Zwiazku Radzieckiego.",
         "Gruzji"},
    };
    for (const EnterCase& c : cases) {
        SCOPED_TRACE(c.keys);
        GameState game;
        // No set has this size, so the check fails if the name dialog is never reached.
        int sizeAtDialog = -1;
        std::string titleAtDialog, lastCountry, dialogTitle, prompt;
        const auto choose = [&] {
            PressKeys(c.presses);
            HeadlessPress(kKeyEnter);
        };
        const QuestionBank& questions = game.questions;
        const auto atNameDialog = [&] {
            sizeAtDialog = questions.setSize;
            titleAtDialog = questions.setTitle.view();
            // The table counts from 0: with 42 questions the last is at index 41. A set loaded
            // short or with a wrong size shows here.
            lastCountry = questions.questionTable[questions.setSize - 1].country.view();
            // Both column ranges include their ends: 36-41 is the six cells of " Imie ", blanks
            // included.
            dialogTitle = RowText(10, 36, 41);
            prompt = RowText(11, 17, 34);
            HeadlessType("Ala\r");
        };
        // The answer field is still empty here, so ESC leaves the game; a full field would ignore
        // it.
        const auto atAnswer = [] { HeadlessPress(kKeyEscape); };
        const int exitCode = RunProgramThrough(game, {choose, atNameDialog, atAnswer});
        EXPECT_EQ(sizeAtDialog, c.size);
        // The game screen shows the title widened, but the set's title stays
        // as it was loaded.
        EXPECT_EQ(titleAtDialog, c.title);
        EXPECT_EQ(lastCountry, c.lastCountry);
        EXPECT_EQ(dialogTitle, " Imie ");
        EXPECT_EQ(prompt, "Podaj swoje imie: ");
        EXPECT_EQ(exitCode, 0);
    }
}

}  // namespace
