/*
 * Walks the process's task directory, stores the latest CPU time under each thread id and sums the
 * map. Entries are overwritten, not erased, so a failed read or a missing directory leaves the
 * earlier values in the total.
 */
#include "ThreadsCpu.h"

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <string>

double ThreadsCpu::Read()
{
    const std::string tasks = "/proc/" + std::to_string(pid_) + "/task";
    if (DIR* dir = opendir(tasks.c_str()))
    {
        while (dirent* entry = readdir(dir))
        {
            // Skips "." and "..", which readdir returns as well.
            if (entry->d_name[0] < '0' || entry->d_name[0] > '9')
                continue;
            const std::string file = tasks + "/" + entry->d_name + "/schedstat";
            if (std::FILE* f = std::fopen(file.c_str(), "r"))
            {
                unsigned long long ns = 0;
                if (std::fscanf(f, "%llu", &ns) == 1)
                    nanoseconds_[std::strtol(entry->d_name, nullptr, 10)] = ns;
                std::fclose(f);
            }
        }
        closedir(dir);
    }
    std::uint64_t total = 0;
    for (const auto& [tid, ns] : nanoseconds_)
        total += ns;
    return static_cast<double>(total) / 1e6;
}
