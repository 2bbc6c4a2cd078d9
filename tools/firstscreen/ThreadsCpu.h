// CPU time a running process has used, all its threads, in milliseconds: the sum of each
// thread's time on a CPU (/proc/PID/task/TID/schedstat, nanoseconds, so no clock-tick rounding).
// A thread that has ended keeps what it had when last read; a thread that starts and ends between
// two reads is missed (the total after the process ends is rusage's).
#pragma once

#include <cstdint>
#include <map>
#include <sys/types.h>

class ThreadsCpu
{
public:
    explicit ThreadsCpu(pid_t pid) : pid_(pid) {}
    // Reads the threads now and returns the total.
    double Read();

private:
    pid_t pid_;
    std::map<long, std::uint64_t> nanoseconds_;
};
