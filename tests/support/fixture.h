// The one fixture of the console and screen-kit tests: each test starts on a
// fresh headless console (blank screen, whole-screen window, light grey on
// black, cursor at 1,1, no keys, clock at 0).
#pragma once

#include <gtest/gtest.h>

#include "headless/headless.h"

namespace globika::tests {

struct HeadlessTest : ::testing::Test {
    void SetUp() override { headless::HeadlessReset(); }
};

}  // namespace globika::tests
