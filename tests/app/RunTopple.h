#pragma once
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace testing_support
{

/// How a run of the built game ended, and what it printed (stdout and stderr together).
struct ToppleRun
{
    bool exited; ///< ended by exit, not by a signal
    int status;  ///< the exit status; -1 after a signal
    std::string out;
};

/// Runs the built game with `args` (a shell command line) and waits for it.
inline ToppleRun RunTopple(const std::string& args)
{
    std::string cmd = std::string(TOPPLE_BINARY) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p))
        out.append(buf.data(), n);
    int st = pclose(p);
    return {WIFEXITED(st), WIFEXITED(st) ? WEXITSTATUS(st) : -1, out};
}

} // namespace testing_support
