// Restarts: F5 in the answer field and on the rating screen, a thousand times
// each, with the heap and the stack measured at every return to the menu;
// and the game after a restart starting from nothing.
//
// The heap is measured by replacing the global allocation operators of this
// test program with ones that count the blocks and bytes still live.
#include <malloc.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "console/console.h"
#include "game/program.h"
#include "headless/headless.h"
#include "tests/support/game_driver.h"
#include "tests/support/screen.h"

using namespace globika::console;
using namespace globika::game;
using namespace globika::headless;
using namespace globika::tests;

namespace {

long liveBlocks = 0;
long liveBytes = 0;

void* Allocate(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block != nullptr) {
        ++liveBlocks;
        liveBytes += static_cast<long>(malloc_usable_size(block));
    }
    return block;
}

void Release(void* block) {
    if (block == nullptr) return;
    --liveBlocks;
    liveBytes -= static_cast<long>(malloc_usable_size(block));
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
    void* block = Allocate(size);
    if (block == nullptr) std::abort();
    return block;
}
void* operator new[](std::size_t size) {
    void* block = Allocate(size);
    if (block == nullptr) std::abort();
    return block;
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* block) noexcept {
    Release(block);
}
void operator delete[](void* block) noexcept {
    Release(block);
}
void operator delete(void* block, std::size_t) noexcept {
    Release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    Release(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    Release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    Release(block);
}

namespace {

// What the program holds each time the menu waits for a key.
struct AtMenu {
    long blocks;
    long bytes;
    const void* frame;  // the stack frame of the key wait
};

// The live heap less the headless console's tone log, which keeps every tone
// of the run by design and so grows with each game.
long ProgramBytes() {
    const void* log = HeadlessTones().data();
    return liveBytes - static_cast<long>(malloc_usable_size(const_cast<void*>(log)));
}

bool MenuIsShown() {
    return RowText(10, 7, 23) == "WYBIERZ KONTYNENT" &&
           RowText(14, 5, 25) == " Europa              " &&
           ScreenBackground(5, 14, 25, 14) == std::string(21, '3');
}

struct RestartCase {
    const char* name;
    void (*playUntilF5)();  // keys from the menu to F5
};

const RestartCase kRestartCases[] = {
    {"from the answer field",
     [] {
         HeadlessType("\rOla\r");
         HeadlessPressExtended(kScanF5);
     }},
    {"from the rating screen",
     [] {
         HeadlessType("\rOla\r");
         HeadlessType(std::string(23, '\r'));
         HeadlessPressExtended(kScanF5);
     }},
};

TEST(Restart, AThousandRestartsNeedNoMoreHeapOrStackThanTheFirst) {
    constexpr int kRestarts = 1000;
    for (const RestartCase& c : kRestartCases) {
        SCOPED_TRACE(c.name);
        HeadlessReset();
        GameState game;
        std::vector<AtMenu> visits;
        visits.reserve(kRestarts + 1);
        HeadlessWhenKeysRunOut([&] {
            visits.push_back(AtMenu{liveBlocks, ProgramBytes(), __builtin_frame_address(0)});
            if (!MenuIsShown()) {
                ADD_FAILURE() << "pass " << visits.size() << " waits off the menu";
                HeadlessPress(kKeyEscape);
                return;
            }
            if (visits.size() > kRestarts)
                HeadlessPress(kKeyEscape);
            else
                c.playUntilF5();
        });
        EXPECT_EQ(RunProgram(game), 0);
        HeadlessWhenKeysRunOut(nullptr);
        ASSERT_EQ(visits.size(), kRestarts + 1u);
        // visits[n] is the menu after the nth restart.
        EXPECT_EQ(visits[kRestarts].blocks, visits[1].blocks);
        EXPECT_EQ(visits[kRestarts].bytes, visits[1].bytes);
        for (int n = 1; n <= kRestarts; ++n)
            ASSERT_EQ(visits[n].frame, visits[0].frame) << "after restart " << n;
    }
}

// After F5 the next game starts with empty side columns and counts from 0: a
// first game of right answers, F5, then a second game of right answers.
TEST(Restart, TheNextGameStartsFromAnEmptyScore) {
    struct Case {
        const char* name;
        int answersBeforeF5;  // 23: F5 on the rating screen
    };
    const Case cases[] = {{"from the answer field", 5}, {"from the rating screen", 23}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessReset();
        GameState game;
        int menus = 0, answered = 0;
        std::string scoreLine, leftColumn;
        HeadlessWhenKeysRunOut([&] {
            if (RowText(10, 7, 23) == "WYBIERZ KONTYNENT") {
                HeadlessPress(++menus <= 2 ? 13 : 27);
                answered = 0;
            } else if (RowText(11, 17, 34) == "Podaj swoje imie: ") {
                HeadlessType("Ola\r");
            } else if (RowText(10, 38, 42) == "Ocena") {
                scoreLine = RowText(11, 29, 48);
                leftColumn = ScreenText(2, 2, 7, 24);
                if (menus == 1)
                    HeadlessPressExtended(kScanF5);
                else
                    HeadlessPress(kKeyEscape);
            } else if (AskedRow(game.questions) >= 0) {
                if (answered == 0) {
                    SCOPED_TRACE("game " + std::to_string(menus));
                    for (int y = 2; y <= 24; ++y) {
                        EXPECT_EQ(RowText(y, 2, 7), "      ") << "row " << y;
                        EXPECT_EQ(RowText(y, 73, 78), "      ") << "row " << y;
                        EXPECT_EQ(ScreenBackground(2, y, 7, y), "111111") << "row " << y;
                        EXPECT_EQ(ScreenBackground(73, y, 78, y), "111111") << "row " << y;
                    }
                }
                if (menus == 1 && answered == c.answersBeforeF5) {
                    HeadlessPressExtended(kScanF5);
                } else {
                    AnswerRight(game.questions);
                    ++answered;
                }
            } else {
                ADD_FAILURE() << "an unknown screen: " << ScreenText();
                HeadlessPress(kKeyEscape);
            }
        });
        EXPECT_EQ(RunProgram(game), 0);
        HeadlessWhenKeysRunOut(nullptr);
        EXPECT_EQ(menus, 2);
        EXPECT_EQ(scoreLine, "Zdobylas punktow 23.");
        std::string full;
        for (int y = 2; y <= 24; ++y)
            full += y < 24 ? "Dobrze\n" : "Dobrze";
        EXPECT_EQ(leftColumn, full);
    }
}

}  // namespace
