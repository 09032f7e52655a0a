// Reads a recording (raw signed 16-bit little-endian mono at 48 kHz) and
// prints each tone in it: where it starts, how long it lasts, its pitch and
// level, and the silence before it.
//
//   tone_measure recording.raw
//
// A tone is a run of samples without 5 ms of near-silence inside it (a
// square wave of 100 Hz or more never rests that long); its pitch is the mean
// distance between rising zero crossings.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr double kRate = 48000;
constexpr int kQuietLevel = 100;
constexpr size_t kGap = 240;  // 5 ms

double Ms(size_t samples) {
    return static_cast<double>(samples) * 1000 / kRate;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tone_measure recording.raw\n");
        return 2;
    }
    FILE* in = std::fopen(argv[1], "rb");
    if (!in) {
        std::perror(argv[1]);
        return 2;
    }
    std::vector<int16_t> s;
    int16_t buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, sizeof buffer[0], 4096, in)) > 0)
        s.insert(s.end(), buffer, buffer + got);
    std::fclose(in);
    std::printf("recording: %.1f ms\n", Ms(s.size()));

    size_t i = 0, lastEnd = 0;
    int tones = 0;
    while (i < s.size()) {
        while (i < s.size() && std::abs(s[i]) <= kQuietLevel)
            ++i;
        if (i == s.size()) break;
        size_t start = i, end = i, quiet = 0;
        for (; i < s.size() && quiet < kGap; ++i) {
            if (std::abs(s[i]) > kQuietLevel) {
                end = i + 1;
                quiet = 0;
            } else {
                ++quiet;
            }
        }
        size_t firstRise = 0, lastRise = 0, rises = 0;
        int peak = 0;
        for (size_t k = start; k < end; ++k) {
            if (std::abs(s[k]) > peak) peak = std::abs(s[k]);
            if (k > start && s[k - 1] < 0 && s[k] >= 0) {
                if (rises == 0) firstRise = k;
                lastRise = k;
                ++rises;
            }
        }
        double hz = rises > 1 ? kRate * static_cast<double>(rises - 1) /
                                    static_cast<double>(lastRise - firstRise)
                              : 0;
        std::printf("tone %d: at %.1f ms after %.1f ms of silence, %.2f ms, %.2f Hz, peak %d\n",
                    ++tones, Ms(start), Ms(start - lastEnd), Ms(end - start), hz, peak);
        lastEnd = end;
    }
    std::printf("silence after the last tone: %.1f ms\n", Ms(s.size() - lastEnd));
    return 0;
}
