#pragma once
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine
{

/// A few threads that help the main thread through a batch of independent jobs (rasterising
/// sprites). The caller works on the batch too and gets each finished job back on its own
/// thread, so it can hand results to APIs that only the main thread may call while the rest of
/// the batch is still being worked on.
class WorkerPool
{
public:
    /// A pool of `workers` helper threads (0: the caller does every job), started on first use.
    explicit WorkerPool(unsigned workers);
    /// Joins the threads.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    /// Helpers that suit this machine: one per further core, at most 3 (none in a build without
    /// helper threads).
    static unsigned WorkersForThisMachine();
    unsigned Workers() const { return m_workers; }

    /// Runs `job(i)` once for every i in [0, count), on the helpers and on the calling thread,
    /// roughly in index order; `done(i)` runs on the calling thread after `job(i)` has finished,
    /// in the order jobs finish. `meanwhile` (if any) runs on the calling thread once the helpers
    /// are at work, before the caller takes jobs itself. Returns when every `done` has run.
    /// Nothing here may throw; one batch at a time.
    void Run(size_t count, const std::function<void(size_t)>& job, const std::function<void(size_t)>& done,
             const std::function<void()>& meanwhile = {});

private:
    void Start();
    void Work();
    unsigned m_workers;
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_wake;     ///< helpers: a batch arrived or the pool closes
    std::condition_variable m_finished; ///< caller: a helper finished a job
    const std::function<void(size_t)>* m_job = nullptr;
    size_t m_count = 0;
    size_t m_next = 0;
    std::vector<size_t> m_done; ///< finished by helpers, not yet handed back
    bool m_closing = false;
};

} // namespace engine
