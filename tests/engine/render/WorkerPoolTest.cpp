#include "engine/render/WorkerPool.h"
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace engine;

TEST(WorkerPoolTest, EveryJobRunsOnceAndIsHandedBackOnTheCallingThread)
{
    for (unsigned workers : {0u, 1u, 3u, 7u})
    {
        WorkerPool pool(workers);
        const std::thread::id caller = std::this_thread::get_id();
        // Two batches: the second reuses the threads the first started.
        for (size_t count : {size_t{1}, size_t{57}})
        {
            std::vector<std::atomic<int>> runs(count);
            std::vector<int> handed(count, 0);
            std::atomic<int> meanwhile{0};
            bool handedOnCaller = true, handedAfterJob = true;
            pool.Run(
                count, [&](size_t i) { runs[i]++; },
                [&](size_t i)
                {
                    handedOnCaller = handedOnCaller && std::this_thread::get_id() == caller;
                    handedAfterJob = handedAfterJob && runs[i] == 1;
                    handed[i]++;
                },
                [&] { meanwhile += std::this_thread::get_id() == caller ? 1 : 100; });
            for (size_t i = 0; i < count; ++i)
            {
                EXPECT_EQ(runs[i], 1) << workers << " workers, job " << i;
                EXPECT_EQ(handed[i], 1) << workers << " workers, job " << i;
            }
            EXPECT_TRUE(handedOnCaller) << workers;
            EXPECT_TRUE(handedAfterJob) << workers;
            EXPECT_EQ(meanwhile, 1) << workers;
        }
    }
}

TEST(WorkerPoolTest, HelpersWorkWhileTheCallerIsBusy)
{
    // The caller spends its `meanwhile` waiting for a job to start elsewhere: only a helper can
    // start it, so this returns only if the helpers really work in parallel.
    WorkerPool pool(2);
    std::atomic<bool> started{false};
    pool.Run(
        2, [&](size_t) { started = true; }, [](size_t) {},
        [&]
        {
            while (!started)
                std::this_thread::yield();
        });
    EXPECT_TRUE(started);
}
