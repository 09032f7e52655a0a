// Finds the tones in a recording of the sound server's output (raw signed
// 16-bit little-endian mono at 48 kHz): where each starts, how long it lasts,
// its pitch and level.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace globika::bench {

struct Tone {
    double startMs = 0;
    double silenceBeforeMs = 0;  // since the end of the tone before, or the start
    double lengthMs = 0;
    double hz = 0;
    int peak = 0;
};

// The samples of a recording file; false when it cannot be read.
bool ReadRecording(const char* path, std::vector<int16_t>& samples);
// A tone is a run of samples without 5 ms of near-silence inside it (a square
// wave of 100 Hz or more never rests that long); its pitch is the mean
// distance between rising zero crossings.
std::vector<Tone> FindTones(const std::vector<int16_t>& samples);
// Milliseconds in `samples` samples.
double SamplesMs(std::size_t samples);

}  // namespace globika::bench
