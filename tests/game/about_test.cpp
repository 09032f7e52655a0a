// The about box, opened from the menu of the running program.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "tests/game/menu_driver.h"

using namespace globika::console;
using namespace globika::game;
using namespace globika::headless;
using namespace globika::tests;

namespace {

// Rows 10-24 while the box is open over the menu with entry 1 highlighted.
const GoldenScreen& OpenBox() {
    static const GoldenScreen golden = ReadGoldenScreen("tests/game/about_box.txt");
    return golden;
}

// The main screen as the menu shows it again after the box, the same to the
// eye as before. Two traces stay that do not show: the blanks that the box
// covered on rows 14-15 were cleared while the prompt's yellow was the text
// colour, and the middle of the prompt, between the two hints, is hidden blue
// on blue. The cursor stands after the second hint.
Snapshot AfterAbout(int entry) {
    std::vector<std::string> text = MainScreenGolden().text;
    std::vector<std::string> foreground = MainScreenGolden().foreground;
    text[23] = "║                  ESC - Wyjdzacisnij jakis klawiF5  - O...                   ║ ";
    foreground[13] =
        "ffffffffffffffffffffffffffffffffffffeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeefffffffff7";
    foreground[14] = foreground[13];
    foreground[23] =
        "fffffffffffffffffffeeeeeeeeeee1111111111111111111eeeeeeeeeeefffffffffffffffffff7";
    Snapshot screen = MainScreen(entry);
    screen.text = JoinRows(text);
    screen.foreground = JoinRows(foreground);
    screen.cursorX = 61;
    screen.cursorY = 24;
    return screen;
}

std::function<void()> Keys(std::vector<Press> keys) {
    return [keys] { PressKeys(keys); };
}

const std::function<void()> kQuit = [] { HeadlessPress(kKeyEscape); };

TEST(AboutBox, ShowsTheCreditsOverTheRightPanel) {
    bool shown = false;
    const auto atBox = [&] {
        ExpectScreenRegion({1, 10, 80, 24}, OpenBox());
        shown = true;
        HeadlessPress('x');
    };
    RunProgramThrough({Keys({Ext(kScanF5)}), atBox, kQuit});
    EXPECT_TRUE(shown);
}

TEST(AboutBox, OpeningAndClosingLeavesTheMainScreen) {
    constexpr int kCycles = 20;
    Snapshot before;
    std::vector<Snapshot> after;
    std::vector<std::function<void()>> steps = {
        Keys({Ext(kScanDown), Ext(kScanDown)}),
        [&] {
            before = TakeSnapshot();
            HeadlessPressExtended(kScanF5);
        },
    };
    for (int cycle = 1; cycle <= kCycles; ++cycle) {
        steps.push_back(Keys({{'x'}}));
        steps.push_back([&, cycle] {
            after.push_back(TakeSnapshot());
            if (cycle < kCycles)
                HeadlessPressExtended(kScanF5);
            else
                HeadlessPress(kKeyEscape);
        });
    }
    EXPECT_EQ(RunProgramThrough(steps), 0);

    ExpectScreen(before, MainScreen(3));
    ASSERT_EQ(after.size(), std::size_t(kCycles));
    ExpectScreen(after[0], AfterAbout(3));
    for (int cycle = 2; cycle <= kCycles; ++cycle) {
        SCOPED_TRACE(testing::Message() << "cycle " << cycle);
        ExpectScreen(after[cycle - 1], after[0]);
    }
}

struct OpenCloseCase {
    const char* keys;
    Press open;
    Press close;
};

// Every single-code key closes the box and does nothing more: ESC does not
// end the run, Enter starts no game, "?" does not open the box again.
TEST(AboutBox, OpensOnF5OrQuestionMarkAndClosesOnAnyCode) {
    const OpenCloseCase cases[] = {
        {"F5, ESC", Ext(kScanF5), {27}},
        {"F5, Enter", Ext(kScanF5), {13}},
        {"F5, ?", Ext(kScanF5), {'?'}},
        {"?, x", {'?'}, {'x'}},
    };
    for (const OpenCloseCase& c : cases) {
        SCOPED_TRACE(c.keys);
        std::string boxText;
        Snapshot after;
        const auto atBox = [&] {
            boxText = ScreenText(1, 10, 80, 24);
            PressKeys({c.close});
        };
        const auto atMenu = [&] {
            after = TakeSnapshot();
            HeadlessPress(kKeyEscape);
        };
        EXPECT_EQ(RunProgramThrough({Keys({c.open}), atBox, atMenu}), 0);
        EXPECT_EQ(boxText, JoinRows(OpenBox().text));
        ExpectScreen(after, AfterAbout(1));
    }
}

// An extended key closes the box with its 0; the menu then reads its second
// code and acts on it.
TEST(AboutBox, ExtendedKeyClosesTheBoxAndThenActsOnTheMenu) {
    Snapshot afterDown;
    const auto closeWithDown = [] { HeadlessPressExtended(kScanDown); };
    const auto atMenu = [&] {
        afterDown = TakeSnapshot();
        HeadlessPress(kKeyEscape);
    };
    RunProgramThrough({Keys({Ext(kScanF5)}), closeWithDown, atMenu});
    Snapshot expected = AfterAbout(2);
    expected.cursorX = 26;
    expected.cursorY = 15;
    ExpectScreen(afterDown, expected);

    // F5 opens the box again at once. The blanks of the second box take the
    // hints' yellow as their text colour, so only its text and background
    // are compared.
    std::string text, background;
    Snapshot afterSecond;
    const auto closeWithF5 = [] { HeadlessPressExtended(kScanF5); };
    const auto atSecondBox = [&] {
        text = ScreenText(1, 10, 80, 24);
        background = ScreenBackground(1, 10, 80, 24);
        HeadlessPress('x');
    };
    const auto atMenuAgain = [&] {
        afterSecond = TakeSnapshot();
        HeadlessPress(kKeyEscape);
    };
    RunProgramThrough({Keys({Ext(kScanF5)}), closeWithF5, atSecondBox, atMenuAgain});
    EXPECT_EQ(text, JoinRows(OpenBox().text));
    EXPECT_EQ(background, JoinRows(OpenBox().background));
    ExpectScreen(afterSecond, AfterAbout(1));
}

}  // namespace
