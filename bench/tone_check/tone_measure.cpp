// Reads a recording (raw signed 16-bit little-endian mono at 48 kHz) and
// prints each tone in it: where it starts, how long it lasts, its pitch and
// level, and the silence before it.
//
//   tone_measure recording.raw
#include <cstdio>

#include "bench/tone_check/tone_analysis.h"

int main(int argc, char** argv) {
    using namespace globika::bench;
    if (argc != 2) {
        std::fprintf(stderr, "usage: tone_measure recording.raw\n");
        return 2;
    }
    std::vector<int16_t> samples;
    if (!ReadRecording(argv[1], samples)) {
        std::perror(argv[1]);
        return 2;
    }
    std::printf("recording: %.1f ms\n", SamplesMs(samples.size()));
    const std::vector<Tone> tones = FindTones(samples);
    double lastEndMs = 0;
    int number = 0;
    for (const Tone& tone : tones) {
        std::printf("tone %d: at %.1f ms after %.1f ms of silence, %.2f ms, %.2f Hz, peak %d\n",
                    ++number, tone.startMs, tone.silenceBeforeMs, tone.lengthMs, tone.hz,
                    tone.peak);
        lastEndMs = tone.startMs + tone.lengthMs;
    }
    std::printf("silence after the last tone: %.1f ms\n", SamplesMs(samples.size()) - lastEndMs);
    return 0;
}
