#include "engine/device/MainThreadQueue.h"

namespace engine
{

void MainThreadQueue::Post(std::function<void()> call)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.push_back(std::move(call));
}

size_t MainThreadQueue::Drain()
{
    std::vector<std::function<void()>> calls;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        calls.swap(m_calls);
    }
    // Run outside the lock: a call may post (it then waits for the next frame) and the SDK's
    // thread must never wait for the game.
    for (auto& call : calls)
        call();
    return calls.size();
}

size_t MainThreadQueue::Pending() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls.size();
}

} // namespace engine
