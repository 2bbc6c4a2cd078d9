// Kills a process that writes the progress store, at a random moment, N times, and checks after
// each kill what the store kept: every batch the writer was told was saved must be there, and no
// batch may be there in part. Prints the figures; exits 1 when anything was lost.
//   topple-storekill [kills=1000] [seed=1]
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefStore.h"
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

/// The writer: each batch sets "Counter" and "Coins" to the next number and adds 1 to "Adds", then
/// tells the parent the number it saved. Runs until killed.
[[noreturn]] void Write(const std::string& path, int report)
{
    auto store = engine::SqlitePrefStore::Open(path);
    for (int n = store->GetInt("Counter") + 1;; ++n)
    {
        bool saved = store->Batch(
            [&]
            {
                store->SetInt("Counter", n);
                store->SetInt("Coins", n);
                store->AddInt("Adds", 1);
                // A value a page long, so that batches also grow and split pages.
                store->SetString("Note" + std::to_string(n % 50), std::string(200 + n % 300, 'a' + n % 26));
            });
        if (saved && write(report, &n, sizeof n) != sizeof n)
            _exit(1);
        if (n % 97 == 0)
            store->RequestCheckpoint();
    }
}

} // namespace

int main(int argc, char** argv)
{
    const int kills = argc > 1 ? std::atoi(argv[1]) : 1000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1u;
    char pattern[] = "/tmp/topple-storekill-XXXXXX";
    if (!mkdtemp(pattern))
        return 2;
    const std::string path = (fs::path(pattern) / "prefs.sqlite").string();
    int logLines = 0;
    engine::Log::SetQuiet(true);
    engine::Log::SetSink([&](const std::string& line) { ++logLines, std::fprintf(stderr, "%s\n", line.c_str()); });

    std::mt19937 rng(seed);
    // From the writer's start, so that some kills land while it opens the store.
    std::uniform_int_distribution<int> delayUs(0, 30000);
    long reportedTotal = 0, lost = 0, torn = 0, wrongAdds = 0;
    auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < kills; ++k)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return 2;
        pid_t child = fork();
        if (child == 0)
        {
            close(fds[0]);
            Write(path, fds[1]);
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        int last = 0, n = 0, reported = 0;
        while (read(fds[0], &n, sizeof n) == sizeof n)
            last = n, ++reported;
        close(fds[0]);
        reportedTotal += reported;

        auto store = engine::SqlitePrefStore::Open(path);
        int counter = store->GetInt("Counter");
        if (last > counter)
            lost += last - counter;
        if (store->GetInt("Coins") != counter)
            ++torn;
        if (store->GetInt("Adds") != counter)
            ++wrongAdds;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("kills %d, batches reported saved %ld, lost %ld, torn batches %ld, wrong sums %ld, "
                "log lines %d, %.1f s\n",
                kills, reportedTotal, lost, torn, wrongAdds, logLines, seconds);
    fs::remove_all(pattern);
    return lost == 0 && torn == 0 && wrongAdds == 0 ? 0 : 1;
}
