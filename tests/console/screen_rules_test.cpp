#include <gtest/gtest.h>

#include "console/console.h"
#include "console/headless.h"
#include "tests/support/screen.h"

TEST(ScreenRules, WritingTheLastColumnMovesToTheNextRow) {
    HeadlessReset();
    SetWindow(10, 5, 14, 7);
    PutText("abcdefg");
    EXPECT_EQ(ScreenText(10, 5, 14, 7), "abcde\nfg   \n     ");
    EXPECT_EQ(console.cursorX, 12);
    EXPECT_EQ(console.cursorY, 6);
}
