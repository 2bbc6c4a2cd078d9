#include "engine/render/WorkerPool.h"
#include "engine/core/SdlThreadEnd.h"
#include "engine/core/Threads.h"
#include <algorithm>

namespace engine
{

WorkerPool::WorkerPool(unsigned workers) : m_workers(workers) {}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard lock(m_mutex);
        m_closing = true;
    }
    m_wake.notify_all();
    for (std::thread& t : m_threads)
        t.join();
}

unsigned WorkerPool::WorkersForThisMachine()
{
    // Four threads in all: a phone's big cores (the rest are slow ones). More would finish a big
    // sprite only a little sooner, since each of its bands parses the whole SVG again, while each
    // thread keeps a share of memory for its rasteriser.
    if (!kHelperThreads)
        return 0;
    unsigned cores = std::thread::hardware_concurrency();
    return cores > 1 ? std::min(cores - 1, 3u) : 0u;
}

void WorkerPool::Start()
{
    m_threads.reserve(m_workers);
    for (unsigned i = 0; i < m_workers; ++i)
        m_threads.emplace_back(
            [this]
            {
                SdlThreadEnd end; // the jobs call SDL
                Work();
            });
}

void WorkerPool::Work()
{
    std::unique_lock lock(m_mutex);
    for (;;)
    {
        m_wake.wait(lock, [this] { return m_closing || (m_job && m_next < m_count); });
        if (m_closing)
            return;
        size_t i = m_next++;
        const auto* job = m_job;
        lock.unlock();
        (*job)(i);
        lock.lock();
        m_done.push_back(i);
        m_finished.notify_one();
    }
}

void WorkerPool::Run(size_t count, const std::function<void(size_t)>& job,
                     const std::function<void(size_t)>& done, const std::function<void()>& meanwhile)
{
    if (count == 0)
        return;
    if (m_threads.empty() && m_workers > 0 && count > 1)
        Start();
    std::unique_lock lock(m_mutex);
    m_job = &job;
    m_count = count;
    m_next = 0;
    m_done.clear();
    lock.unlock();
    m_wake.notify_all();
    if (meanwhile)
        meanwhile();
    std::vector<size_t> handed;
    for (size_t finished = 0; finished < count;)
    {
        lock.lock();
        if (m_done.empty() && m_next < m_count)
        {
            // Nothing to hand back: take a job of our own.
            size_t i = m_next++;
            lock.unlock();
            job(i);
            done(i);
            ++finished;
            continue;
        }
        m_finished.wait(lock, [this] { return !m_done.empty(); });
        handed.swap(m_done);
        lock.unlock();
        for (size_t i : handed)
            done(i);
        finished += handed.size();
        handed.clear();
    }
    lock.lock();
    m_job = nullptr;
    m_count = 0;
    m_next = 0;
}

} // namespace engine
