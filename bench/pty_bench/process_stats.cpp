/*
 * Takes one reading of a running process: its CPU clock, the context switches summed over the
 * entries of its task directory, and memory and write figures from its status and io files. The
 * counts run on from earlier, so what happened in a span is the difference of two readings. A
 * source that cannot be read raises no error: a figure fetched straight through Field becomes -1,
 * while the CPU time and the sums stay at 0.
 */
#include "bench/pty_bench/process_stats.h"

#include <dirent.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace globika::bench {

namespace {

// The number after `key` in a /proc file of "key: value" lines; -1 if absent.
long Field(const char* path, const char* key) {
    FILE* file = std::fopen(path, "r");
    if (!file) return -1;
    char line[256];
    long value = -1;
    const size_t length = std::strlen(key);
    while (std::fgets(line, sizeof line, file)) {
        // The match is at the start of the line, so "voluntary_ctxt_switches:" does not hit the
        // "nonvoluntary_ctxt_switches:" line.
        if (std::strncmp(line, key, length) == 0) {
            value = std::strtol(line + length, nullptr, 10);
            break;
        }
    }
    std::fclose(file);
    return value;
}

}  // namespace

ProcessStats ReadProcessStats(pid_t pid) {
    ProcessStats stats;
    clockid_t clock;
    timespec cpu{};
    if (clock_getcpuclockid(pid, &clock) == 0 && clock_gettime(clock, &cpu) == 0)
        stats.cpuNs = int64_t{cpu.tv_sec} * 1'000'000'000 + cpu.tv_nsec;
    char path[96];
    std::snprintf(path, sizeof path, "/proc/%d/task", pid);
    if (DIR* tasks = opendir(path)) {
        while (dirent* entry = readdir(tasks)) {
            if (entry->d_name[0] == '.') continue;
            char status[300];
            std::snprintf(status, sizeof status, "/proc/%d/task/%s/status", pid, entry->d_name);
            const long voluntary = Field(status, "voluntary_ctxt_switches:");
            const long involuntary = Field(status, "nonvoluntary_ctxt_switches:");
            // A thread can end between readdir and the opening of its status file; the -1 must not
            // enter the sum.
            if (voluntary >= 0) stats.wakeUps += voluntary;
            if (involuntary >= 0) stats.involuntary += involuntary;
            ++stats.threads;
        }
        closedir(tasks);
    }
    std::snprintf(path, sizeof path, "/proc/%d/status", pid);
    stats.rssKiB = Field(path, "VmRSS:");
    stats.peakRssKiB = Field(path, "VmHWM:");
    std::snprintf(path, sizeof path, "/proc/%d/io", pid);
    stats.writeCalls = Field(path, "syscw:");
    return stats;
}

}  // namespace globika::bench
