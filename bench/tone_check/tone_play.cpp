// Plays the game's tones through the sound system with a pause loop like the
// terminal backend's, and prints figures: how long the device took to open,
// how late each pause ended and how often it woke, the CPU time the tones
// took, and how many times the process woke in the first second after them
// (while the device plays out and closes) and then while it sat idle, as it
// does while the game waits for a key.
//
//   tone_play [rounds] [idle seconds]
//
// Each round is a right answer (600 Hz, 400 ms) and a wrong one (100 Hz,
// 600 ms, then 300 ms of silence), with 500 ms of quiet before each, as a
// player would take to type. Without a device the pauses still run, silent.
#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

#include "terminal/audio.h"

namespace globika::bench {

using namespace globika::terminal;

namespace {

int64_t NowNs() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

timespec Span(int64_t ns) {
    return timespec{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
}

double Ms(int64_t ns) {
    return static_cast<double>(ns) / 1e6;
}

// The terminal backend's pause: feed, then wait on the device's descriptors
// until the deadline.
void Pause(uint16_t ms) {
    int64_t start = NowNs();
    int64_t deadline = start + int64_t{ms} * 1000000;
    int wakes = 0;
    for (;;) {
        int64_t now = NowNs();
        if (now >= deadline) break;
        pollfd fds[8];
        int count = AudioFeed(deadline, fds, 8);
        timespec timeout = Span(deadline - now);
        ppoll(fds, static_cast<nfds_t>(count), &timeout, nullptr);
        ++wakes;
    }
    int64_t end = NowNs();
    std::printf("pause %4u ms: ended %+.3f ms from its deadline, %d wakes\n", ms,
                Ms(end - deadline), wakes);
}

void Quiet(uint16_t ms) {
    timespec span = Span(int64_t{ms} * 1000000);
    while (clock_nanosleep(CLOCK_MONOTONIC, 0, &span, &span) != 0) {
    }
}

// Voluntary context switches of every thread of this process, those that
// have ended included.
long VoluntarySwitches() {
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_nvcsw;
}

// CPU time of the whole process so far.
int64_t CpuNs() {
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return (int64_t{usage.ru_utime.tv_sec} + usage.ru_stime.tv_sec) * 1000000000 +
           (int64_t{usage.ru_utime.tv_usec} + usage.ru_stime.tv_usec) * 1000;
}

int Threads() {
    int count = 0;
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return -1;
    while (dirent* entry = readdir(tasks))
        count += entry->d_name[0] != '.';
    closedir(tasks);
    return count;
}

}  // namespace

}  // namespace globika::bench

int main(int argc, char** argv) {
    using namespace globika::bench;
    int rounds = argc > 1 ? atoi(argv[1]) : 1;
    int idleSeconds = argc > 2 ? atoi(argv[2]) : 0;

    int64_t begun = NowNs();
    AudioBegin();
    std::printf("AudioBegin returned in %.3f ms\n", Ms(NowNs() - begun));
    // The game shows its first screen and waits for keys meanwhile; give the
    // device up to 2 s to make the figures of the first round meaningful.
    while (!AudioReady() && !AudioFailed() && NowNs() - begun < 2000000000)
        Quiet(1);
    std::printf("device %s after %.3f ms\n",
                AudioReady()    ? "ready"
                : AudioFailed() ? "failed"
                                : "still opening",
                Ms(NowNs() - begun));

    int64_t cpuBefore = CpuNs();
    for (int round = 0; round < rounds; ++round) {
        Quiet(500);
        AudioTone(600);
        Pause(400);
        AudioTone(0);
        Quiet(500);
        AudioTone(100);
        Pause(600);
        AudioTone(0);
        Pause(300);
    }
    std::printf("CPU time over %d rounds (%d ms of pauses): %.1f ms\n", rounds, rounds * 1300,
                Ms(CpuNs() - cpuBefore));

    if (idleSeconds > 0) {
        // The device plays out and closes in the first moments.
        long before = VoluntarySwitches();
        Quiet(1000);
        std::printf("first second after the tones: %ld voluntary context switches\n",
                    VoluntarySwitches() - before - 1);
        before = VoluntarySwitches();
        Quiet(static_cast<uint16_t>(idleSeconds * 1000));
        // The sleep itself is one switch of this thread.
        std::printf("idle %d s: %ld voluntary context switches besides the sleep, %d threads\n",
                    idleSeconds, VoluntarySwitches() - before - 1, Threads());
    }

    int64_t ending = NowNs();
    AudioEnd();
    std::printf("AudioEnd took %.3f ms\n", Ms(NowNs() - ending));
    std::fflush(stdout);
    return 0;
}
