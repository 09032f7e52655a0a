#include "terminal/audio_samples.h"

#include <gtest/gtest.h>

#include <vector>

using namespace globika::terminal;

namespace {

std::vector<int16_t> Render(SquareWave& wave, uint32_t count) {
    std::vector<int16_t> out(count);
    RenderSquareWave(wave, out.data(), count);
    AdvanceSquareWave(wave, count);
    return out;
}

}  // namespace

TEST(SquareWave, OneSecondHoldsExactlyHzCyclesHalfHigh) {
    const uint16_t pitches[] = {100, 600, 440, 7, 1000, 17000};
    for (uint16_t hz : pitches) {
        SCOPED_TRACE(hz);
        SquareWave wave{hz, 0};
        std::vector<int16_t> s = Render(wave, kSampleRate);
        int rises = 0, high = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            ASSERT_TRUE(s[i] == kToneAmplitude || s[i] == -kToneAmplitude) << i;
            high += s[i] > 0;
            // The first sample starts a cycle too: count it as a rise.
            rises += s[i] > 0 && (i == 0 || s[i - 1] < 0);
        }
        EXPECT_EQ(rises, hz);
        EXPECT_EQ(high, kSampleRate / 2);
        EXPECT_EQ(wave.phase, 0u);
    }
}

TEST(SquareWave, SixHundredHertzIsFortyHighFortyLow) {
    SquareWave wave{600, 0};
    std::vector<int16_t> s = Render(wave, 160);
    for (size_t i = 0; i < s.size(); ++i)
        EXPECT_EQ(s[i], (i / 40) % 2 == 0 ? kToneAmplitude : -kToneAmplitude) << i;
}

// A tone written in pieces, as pauses and partial writes cut it, is the same
// wave as one written whole, including across a change of pitch.
TEST(SquareWave, PiecesJoinWithoutAJump) {
    SquareWave whole{440, 0};
    std::vector<int16_t> expected = Render(whole, 5000);
    whole.hz = 100;
    std::vector<int16_t> tail = Render(whole, 3000);
    expected.insert(expected.end(), tail.begin(), tail.end());

    SquareWave pieces{440, 0};
    std::vector<int16_t> got;
    for (uint32_t size : {1u, 79u, 480u, 1920u, 2520u}) {
        std::vector<int16_t> piece = Render(pieces, size);
        got.insert(got.end(), piece.begin(), piece.end());
    }
    pieces.hz = 100;
    for (uint32_t size : {7u, 2993u}) {
        std::vector<int16_t> piece = Render(pieces, size);
        got.insert(got.end(), piece.begin(), piece.end());
    }
    EXPECT_EQ(got, expected);
}

TEST(SquareWave, SilenceIsZeroAndKeepsThePhase) {
    SquareWave wave{0, 12345};
    std::vector<int16_t> s = Render(wave, 480);
    EXPECT_EQ(s, std::vector<int16_t>(480, 0));
    EXPECT_EQ(wave.phase, 12345u);
}

TEST(PauseSamples, TimeLeftRoundsUpToWholeMilliseconds) {
    constexpr int64_t kMs = 1000000;
    struct {
        int64_t timeLeftNs;
        uint32_t samples;
    } cases[] = {
        {0, 0},
        {-5 * kMs, 0},
        {400 * kMs, 19200},
        {400 * kMs - 30000, 19200},  // the first feed comes 30 us after the deadline was set
        {600 * kMs - 1, 28800},
        {300 * kMs + 1, 14448},
        {1, 48},
        {65535 * kMs, 65535u * 48},
        {INT64_MAX, UINT32_MAX / 48 * 48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeLeftNs);
        EXPECT_EQ(PauseSamples(c.timeLeftNs), c.samples);
    }
}

// A pause owns its samples from its first feed to its deadline; what the
// device has not taken by then is dropped, never handed to the next pause.
TEST(SamplesDue, EachPauseOwnsItsOwnSamplesUntilItsDeadline) {
    constexpr int64_t kMs = 1000000;
    PauseBudget budget;
    int64_t start = 5000 * kMs;
    int64_t deadline = start + 400 * kMs;

    EXPECT_EQ(SamplesDue(budget, deadline, start + 20000), 19200u);
    budget.left -= 3840;  // the device took its buffer's worth
    EXPECT_EQ(SamplesDue(budget, deadline, start + 10 * kMs), 15360u);
    budget.left -= 15000;
    EXPECT_EQ(SamplesDue(budget, deadline, deadline - 1), 360u);

    // The backend stops feeding once its deadline has come; the next pause
    // starts with its own budget, not with the 360 samples left over.
    int64_t next = deadline + 300 * kMs;
    EXPECT_EQ(SamplesDue(budget, next, deadline + 100000), 14400u);
    EXPECT_EQ(SamplesDue(budget, next, next), 0u);
    EXPECT_EQ(budget.left, 0u);
    // A pause first fed after its deadline owns nothing.
    EXPECT_EQ(SamplesDue(budget, next + kMs, next + 2 * kMs), 0u);
}
