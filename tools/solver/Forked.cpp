/*
 * Runs numbered pieces of work in forked children and gathers the string each sends back through
 * its own pipe. The parent fills free slots up to the job limit, then waits for one child to exit
 * before it forks again. The running map ties a pid to its result index and read end, so children
 * may finish in any order.
 */
#include "tools/solver/Forked.h"
#include <cstdio>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

namespace solver
{

namespace
{
struct Child
{
    size_t index;
    int readEnd;
};

void WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size())
    {
        // write may take only part of the bytes, so the loop goes on from what was accepted.
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return;
        done += static_cast<size_t>(n);
    }
}

std::string ReadAll(int fd)
{
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;)
        out.append(buf, static_cast<size_t>(n));
    return out;
}
} // namespace

std::vector<std::string> ForEachForked(size_t n, int jobs, const std::function<std::string(size_t)>& work)
{
    std::vector<std::string> results(n);
    std::map<pid_t, Child> running;
    size_t next = 0;
    // Buffered output would otherwise be written once more by every child.
    std::fflush(stdout);
    std::fflush(stderr);
    while (next < n || !running.empty())
    {
        while (next < n && static_cast<int>(running.size()) < std::max(1, jobs))
        {
            int fds[2];
            if (pipe(fds) != 0)
                break;
            pid_t pid = fork();
            if (pid == 0)
            {
                close(fds[0]);
                WriteAll(fds[1], work(next));
                // _exit leaves without running exit handlers or static destructors that belong to
                // the parent's state.
                _exit(0);
            }
            // With the parent's write end left open, ReadAll would never reach the end of the
            // pipe.
            close(fds[1]);
            if (pid < 0)
            {
                close(fds[0]);
                break;
            }
            // next moves on only after a successful fork, so a failed pipe or fork is tried again
            // once a running child has finished.
            running[pid] = {next++, fds[0]};
        }
        if (running.empty())
            break;
        int status = 0;
        pid_t done = waitpid(-1, &status, 0);
        auto it = running.find(done);
        if (it == running.end())
            continue;
        // The child has exited: what it wrote waits in the pipe, and the pipe ends there.
        results[it->second.index] = ReadAll(it->second.readEnd);
        close(it->second.readEnd);
        running.erase(it);
    }
    return results;
}

} // namespace solver
