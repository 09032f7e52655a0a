// What /proc and the process's CPU clock tell about a running program.
#pragma once

#include <sys/types.h>

#include <cstdint>

namespace globika::bench {

struct ProcessStats {
    int64_t cpuNs = 0;     // CPU time of all its threads, ended ones included
    long wakeUps = 0;      // voluntary context switches of its present threads
    long involuntary = 0;  // involuntary ones
    int threads = 0;
    long rssKiB = 0;
    long peakRssKiB = 0;
    long writeCalls = 0;  // write system calls of all its threads
};

ProcessStats ReadProcessStats(pid_t pid);

}  // namespace globika::bench
