#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine
{

/// Calls handed to the main thread by other threads (an SDK reporting its events). Any thread may
/// post; the main thread drains the queue once per frame (Engine::RunFrame, right after the
/// pointer events), so the calls run with the rest of the frame, in the order they were posted.
class MainThreadQueue
{
public:
    /// Queues `call` for the next drain. Safe from any thread.
    void Post(std::function<void()> call);
    /// Runs the calls posted so far, in order, on the calling (main) thread; calls they post wait
    /// for the next drain. Returns how many ran.
    size_t Drain();
    /// How many calls wait for the next drain. Safe from any thread.
    size_t Pending() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_calls;
};

} // namespace engine
