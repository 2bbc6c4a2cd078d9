// runstat PROGRAM [ARGS...]: runs the program (no shell) and prints
// "wall_ms=<milliseconds> maxrss_kb=<peak resident kilobytes> status=<exit status>" on stderr.
#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: runstat PROGRAM [ARGS...]\n");
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0)
    {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) < 0)
        return 1;
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    std::fprintf(stderr, "wall_ms=%.1f maxrss_kb=%ld status=%d\n", ms, usage.ru_maxrss, code);
    return code;
}
