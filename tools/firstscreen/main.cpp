// topple-firstscreen [OPTIONS] -- PROGRAM [ARGS...]
// Launches PROGRAM (no shell) on the X screen of $DISPLAY, grabs the whole screen every few
// milliseconds, stops the program (SIGTERM, then SIGKILL) once it has run --settle seconds, and
// prints how long it took to show its first full screen: the time of the first poll from which on
// every poll matches the settled screen (the last poll's picture). A poll matches when at least
// --match of the compared pixels equal the settled screen; the pixels compared are those that held
// still over the last --still seconds, so an animation of the settled screen (a spinning coin, a
// hand) is left out and everything else must be there.
// Prints one line on stdout:
//   first_ms=... shown_after_ms=... cpu_first_ms=... cpu_ms=... maxrss_kb=... compared=... polls=... poll_ms=... status=...
// first_ms: launch to the poll that first showed the full screen (shown_after_ms: the poll before
// it, so the screen came between the two); cpu_first_ms: user+system time of all the program's
// threads up to that poll; cpu_ms: its user+system time until it ended after the stop; maxrss_kb:
// its peak resident memory; compared: the fraction of the screen compared; poll_ms: the median
// time between polls.
#include "ScreenGrab.h"
#include "ScreenRecord.h"
#include "ThreadsCpu.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

struct Options
{
    double settleSeconds = 3.0;
    double stillSeconds = 1.0;
    double match = 0.995;
    double pollMs = 3.0;
    double limitMb = 512.0;
    std::string log = "/dev/null";
    std::string curve;
    std::string settled;
    char** command = nullptr;
};

int Usage()
{
    std::fprintf(stderr, "usage: topple-firstscreen [--settle S] [--still S] [--match F] [--poll-ms MS] [--limit-mb MB]\n"
                         "                          [--log FILE] [--curve FILE] [--settled FILE.ppm] -- PROGRAM [ARGS...]\n");
    return 2;
}

bool Parse(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string a = argv[i];
        if (a == "--")
        {
            o.command = i + 1 < argc ? argv + i + 1 : nullptr;
            return o.command != nullptr;
        }
        if (i + 1 >= argc)
            return false;
        const char* v = argv[++i];
        if (a == "--settle")
            o.settleSeconds = std::strtod(v, nullptr);
        else if (a == "--still")
            o.stillSeconds = std::strtod(v, nullptr);
        else if (a == "--match")
            o.match = std::strtod(v, nullptr);
        else if (a == "--poll-ms")
            o.pollMs = std::strtod(v, nullptr);
        else if (a == "--limit-mb")
            o.limitMb = std::strtod(v, nullptr);
        else if (a == "--log")
            o.log = v;
        else if (a == "--curve")
            o.curve = v;
        else if (a == "--settled")
            o.settled = v;
        else
            return false;
    }
    return false;
}

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The screen once two grabs 50 ms apart agree (a window of the run before may still be going).
std::vector<std::uint32_t> QuietScreen(ScreenGrab& screen)
{
    std::vector<std::uint32_t> a, b;
    screen.Grab(a);
    for (int i = 0; i < 60; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        screen.Grab(b);
        if (a == b)
            break;
        a.swap(b);
    }
    return b;
}

pid_t Launch(const Options& o)
{
    pid_t pid = fork();
    if (pid == 0)
    {
        int fd = open(o.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0)
        {
            dup2(fd, STDOUT_FILENO);
            dup2(fd, STDERR_FILENO);
            close(fd);
        }
        execvp(o.command[0], o.command);
        _exit(127);
    }
    return pid;
}

// Stops the program: SIGTERM (SDL turns it into a quit), SIGKILL after 3 s.
int Stop(pid_t pid, rusage& usage)
{
    kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 300; ++i)
    {
        if (wait4(pid, &status, WNOHANG, &usage) == pid)
            return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    wait4(pid, &status, 0, &usage);
    return status;
}

void WritePpm(const std::string& file, const std::vector<std::uint32_t>& pixels, int width, int height)
{
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f)
        return;
    std::fprintf(f, "P6\n%d %d\n255\n", width, height);
    for (std::uint32_t p : pixels)
    {
        const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                      static_cast<unsigned char>(p)};
        std::fwrite(rgb, 1, 3, f);
    }
    std::fclose(f);
}

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int Run(const Options& o)
{
    ScreenGrab screen;
    ScreenRecord record(QuietScreen(screen));
    const auto limitPixels = static_cast<std::size_t>(o.limitMb * 1024.0 * 1024.0 / sizeof(std::uint32_t));
    std::vector<double> cpuAtPoll;
    std::vector<std::uint32_t> picture;
    std::string failure;

    const Clock::time_point start = Clock::now();
    const pid_t pid = Launch(o);
    if (pid < 0)
    {
        std::fprintf(stderr, "topple-firstscreen: cannot fork\n");
        return 1;
    }
    ThreadsCpu cpu(pid);
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(o.pollMs));
    Clock::time_point next = start;
    while (MsSince(start) < o.settleSeconds * 1000.0)
    {
        screen.Grab(picture);
        const double ms = MsSince(start);
        if (!record.Add(ms, picture, limitPixels))
        {
            failure = "the screen changed by more than --limit-mb without settling";
            break;
        }
        cpuAtPoll.push_back(cpu.Read());
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
        {
            std::fprintf(stderr, "topple-firstscreen: the program ended after %.0f ms, before settling (status %d)\n", ms,
                         WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
            return 1;
        }
        next += period;
        const Clock::time_point now = Clock::now();
        if (next > now)
            std::this_thread::sleep_until(next);
        else
            next = now;
    }
    rusage usage{};
    const int status = Stop(pid, usage);
    if (!failure.empty())
    {
        std::fprintf(stderr, "topple-firstscreen: %s\n", failure.c_str());
        return 1;
    }
    const ScreenRecord::Comparison c = record.CompareWithSettled((o.settleSeconds - o.stillSeconds) * 1000.0);
    if (!o.settled.empty())
        WritePpm(o.settled, record.Last(), screen.Width(), screen.Height());
    if (!o.curve.empty())
    {
        if (std::FILE* f = std::fopen(o.curve.c_str(), "w"))
        {
            std::fprintf(f, "# ms match cpu_ms\n");
            for (std::size_t i = 0; i < c.match.size(); ++i)
                std::fprintf(f, "%.2f %.5f %.1f\n", record.PollMs(i), c.match[i], cpuAtPoll[i]);
            std::fclose(f);
        }
    }
    if (c.compared == 0 || c.match.empty())
    {
        std::fprintf(stderr, "topple-firstscreen: nothing on the screen held still\n");
        return 1;
    }
    if (c.before >= o.match)
    {
        std::fprintf(stderr, "topple-firstscreen: the screen before the launch already matches the settled one\n");
        return 1;
    }
    // The first poll from which on every poll matches.
    std::size_t first = c.match.size();
    while (first > 0 && c.match[first - 1] >= o.match)
        --first;
    if (first == c.match.size())
    {
        std::fprintf(stderr, "topple-firstscreen: the last poll does not match itself\n");
        return 1;
    }
    std::vector<double> gaps;
    for (std::size_t i = 1; i < record.Polls(); ++i)
        gaps.push_back(record.PollMs(i) - record.PollMs(i - 1));
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0; };
    std::printf("first_ms=%.1f shown_after_ms=%.1f cpu_first_ms=%.1f cpu_ms=%.1f maxrss_kb=%ld compared=%.4f polls=%zu poll_ms=%.2f "
                "status=%d\n",
                record.PollMs(first), first > 0 ? record.PollMs(first - 1) : 0.0, cpuAtPoll[first],
                seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_maxrss,
                static_cast<double>(c.compared) / static_cast<double>(record.Last().size()), record.Polls(), Median(gaps),
                WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!Parse(argc, argv, o) || o.settleSeconds <= o.stillSeconds || o.stillSeconds <= 0.0 || o.pollMs <= 0.0)
        return Usage();
    try
    {
        return Run(o);
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "topple-firstscreen: %s\n", e.what());
        return 1;
    }
}
