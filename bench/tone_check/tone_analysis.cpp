/*
 * Splits a recording into tones and measures each one. FindTones cuts the samples at long quiet
 * stretches, then rescans each stretch of sound for its peak and its rising zero crossings.
 * Positions stay in samples until SamplesMs converts them, so times and pitch both rest on kRate.
 */
#include "bench/tone_check/tone_analysis.h"

#include <cstdio>
#include <cstdlib>

namespace globika::bench {

namespace {

constexpr double kRate = 48000;
constexpr int kQuietLevel = 100;
constexpr size_t kGap = 240;  // 5 ms

}  // namespace

double SamplesMs(std::size_t samples) {
    return static_cast<double>(samples) * 1000 / kRate;
}

bool ReadRecording(const char* path, std::vector<int16_t>& samples) {
    FILE* in = std::fopen(path, "rb");
    if (!in) return false;
    int16_t buffer[4096];
    size_t got;
    // Appends, so samples already in the caller's vector stay in front.
    while ((got = std::fread(buffer, sizeof buffer[0], 4096, in)) > 0)
        samples.insert(samples.end(), buffer, buffer + got);
    std::fclose(in);
    return true;
}

std::vector<Tone> FindTones(const std::vector<int16_t>& s) {
    std::vector<Tone> tones;
    size_t i = 0, lastEnd = 0;
    while (i < s.size()) {
        while (i < s.size() && std::abs(s[i]) <= kQuietLevel)
            ++i;
        if (i == s.size()) break;
        size_t start = i, end = i, quiet = 0;
        // A loud sample resets the quiet count, and `end` stays just past the last loud one, so
        // the closing gap counts towards the next tone's silence.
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
        Tone tone;
        tone.startMs = SamplesMs(start);
        tone.silenceBeforeMs = SamplesMs(start - lastEnd);
        tone.lengthMs = SamplesMs(end - start);
        // Crossings bound one period fewer than their number: 5 rises spanning 1920 samples give
        // 48000 * 4 / 1920 = 100 Hz.
        tone.hz = rises > 1 ? kRate * static_cast<double>(rises - 1) /
                                  static_cast<double>(lastRise - firstRise)
                            : 0;
        tone.peak = peak;
        tones.push_back(tone);
        lastEnd = end;
    }
    return tones;
}

}  // namespace globika::bench
