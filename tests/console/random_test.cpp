// The random generator: RandomBelow's range and spread, and Reseed from the
// headless clock of the day, which makes every draw here repeatable.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "console/console.h"
#include "tests/support/fixture.h"

using namespace globika::console;
using namespace globika::headless;
using namespace globika::tests;

namespace {

using Random = HeadlessTest;

void SeedWith(uint64_t timeOfDayNs) {
    HeadlessSetTimeOfDay(timeOfDayNs);
    Reseed();
}

std::vector<uint32_t> Draws(uint32_t n, int count) {
    std::vector<uint32_t> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(RandomBelow(n));
    return draws;
}

// Every draw lies in 0 to n - 1, and the draws reach both ends of a small
// range and the upper half of a large one.
TEST_F(Random, DrawsStayInRangeAndReachItsEnds) {
    const uint32_t ns[] = {1, 2, 3, 46, 255, 1000000, 0x80000001u, 0xFFFFFFFFu};
    SeedWith(1'700'000'000'123'456'789ull);
    for (uint32_t n : ns) {
        SCOPED_TRACE(testing::Message() << "n = " << n);
        uint32_t low = UINT32_MAX, high = 0;
        for (uint32_t r : Draws(n, 20000)) {
            ASSERT_LT(r, n);
            low = r < low ? r : low;
            high = r > high ? r : high;
        }
        if (n <= 255) {
            EXPECT_EQ(low, 0u);
            EXPECT_EQ(high, n - 1);
        } else {
            EXPECT_LT(low, n / 1000);
            EXPECT_GT(high, n - n / 1000);
        }
    }
    EXPECT_EQ(RandomBelow(0), 0u);
}

// Chi-square over 1000 expected draws per value. The bounds lie far out in
// the tail (p below one in a million), so only a real bias fails.
TEST_F(Random, DrawsAreUniform) {
    struct {
        uint32_t n;
        double bound;  // for n - 1 degrees of freedom
    } const cases[] = {{3, 30.0}, {46, 110.0}};
    SeedWith(1'700'000'000'987'654'321ull);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "n = " << c.n);
        const int perValue = 1000;
        std::vector<int> counts(c.n);
        for (uint32_t r : Draws(c.n, perValue * static_cast<int>(c.n)))
            ++counts[r];
        double chiSquare = 0;
        for (int count : counts)
            chiSquare += double(count - perValue) * (count - perValue) / perValue;
        EXPECT_LT(chiSquare, c.bound);
    }
}

TEST_F(Random, ReseedStartsASequenceFixedByTheTimeOfDay) {
    SeedWith(1'000'000'000);
    const std::vector<uint32_t> first = Draws(1000000, 8);
    SeedWith(1'000'000'001);
    const std::vector<uint32_t> nanosecondLater = Draws(1000000, 8);
    SeedWith(1'000'000'000);
    const std::vector<uint32_t> again = Draws(1000000, 8);
    EXPECT_NE(first, nanosecondLater);
    EXPECT_EQ(first, again);
}

}  // namespace
