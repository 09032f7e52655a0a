// The samples the sound system writes: a square wave whose phase runs on from
// one block to the next, and the share of samples that each pause may write.
//
// Samples are signed 16-bit, one channel, at kSampleRate. A pause owns the
// samples of its own length and no more, so the sound never runs ahead of the
// program's pauses and a pause never waits for the sound.
#pragma once

#include <cstdint>

namespace globika::terminal {

constexpr uint32_t kSampleRate = 48000;
// A quarter of full scale: loud enough to hear, far from clipping.
constexpr int16_t kToneAmplitude = 8192;

// A square wave of `hz` (0 = silence). `phase` counts the position within a
// cycle in steps of 1/kSampleRate of a cycle, so every whole frequency keeps
// its exact period: the phase moves on by `hz` steps a sample.
struct SquareWave {
    uint16_t hz = 0;
    uint32_t phase = 0;  // 0 .. kSampleRate-1; high for the first half
};

// Writes `count` samples of the wave from its phase on, leaving the phase.
void RenderSquareWave(const SquareWave& wave, int16_t* out, uint32_t count);
// Moves the phase on by `count` samples: those the device took.
void AdvanceSquareWave(SquareWave& wave, uint32_t count);

// The pause being fed, known by its deadline, and the samples it may still
// write.
struct PauseBudget {
    int64_t deadlineNs = 0;
    uint32_t left = 0;
};

// The samples a pause of `timeLeftNs` owns. Pauses come in whole
// milliseconds and the first feed comes a moment after the deadline was set,
// so the time left rounds up to whole milliseconds.
uint32_t PauseSamples(int64_t timeLeftNs);
// How many samples may be written at `nowNs` for the pause that ends at
// `deadlineNs`. A new deadline starts a new budget; at the deadline what is
// left is dropped, so that a slow device never stretches a pause.
uint32_t SamplesDue(PauseBudget& budget, int64_t deadlineNs, int64_t nowNs);

}  // namespace globika::terminal
