// The square-wave generator and the sample budget of a pause.
#include "terminal/audio_samples.h"

namespace globika::terminal {

// Rendering works on a copy of the phase, so samples the device did not take come out the same
// next time; the budget likewise shrinks only as the caller subtracts what was written.
void RenderSquareWave(const SquareWave& wave, int16_t* out, uint32_t count) {
    if (wave.hz == 0) {
        for (uint32_t i = 0; i < count; ++i)
            out[i] = 0;
        return;
    }
    uint32_t phase = wave.phase;
    for (uint32_t i = 0; i < count; ++i) {
        // At 1000 Hz the phase runs 0, 1000 .. 23000 for 24 high samples, then 24 low ones.
        out[i] = phase < kSampleRate / 2 ? kToneAmplitude : static_cast<int16_t>(-kToneAmplitude);
        phase = (phase + wave.hz) % kSampleRate;
    }
}

void AdvanceSquareWave(SquareWave& wave, uint32_t count) {
    // Widened to 64 bits, since `hz` times a large `count` can overflow 32.
    wave.phase = static_cast<uint32_t>((wave.phase + uint64_t{wave.hz} * count) % kSampleRate);
}

uint32_t PauseSamples(int64_t timeLeftNs) {
    constexpr int64_t kNsPerMs = 1000000;
    constexpr int64_t kSamplesPerMs = kSampleRate / 1000;
    constexpr int64_t kMaxMs = UINT32_MAX / kSamplesPerMs;
    if (timeLeftNs <= 0) return 0;
    // 2.3 ms left counts as 3 ms, or 144 samples.
    int64_t ms = timeLeftNs / kNsPerMs + (timeLeftNs % kNsPerMs != 0);
    if (ms > kMaxMs) ms = kMaxMs;
    return static_cast<uint32_t>(ms * kSamplesPerMs);
}

uint32_t SamplesDue(PauseBudget& budget, int64_t deadlineNs, int64_t nowNs) {
    // Repeated feeds with the same deadline keep what is left.
    if (deadlineNs != budget.deadlineNs) {
        budget.deadlineNs = deadlineNs;
        budget.left = PauseSamples(deadlineNs - nowNs);
    }
    if (nowNs >= deadlineNs) budget.left = 0;
    return budget.left;
}

}  // namespace globika::terminal
