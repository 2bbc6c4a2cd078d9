#include "engine/audio/SdlAudioLoader.h"
#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

namespace engine
{

struct SdlAudioLoader::State
{
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    bool stop = false;
    std::optional<OpenResult> open;
    std::deque<std::pair<std::string, std::string>> queue; ///< name, path
    bool decoding = false;
    std::vector<Decoded> done;
};

SdlAudioLoader::SdlAudioLoader(Opener open)
    : m_state(std::make_shared<State>()), m_thread(Run, m_state, std::move(open))
{
}

SdlAudioLoader::~SdlAudioLoader()
{
    Stop();
}

void SdlAudioLoader::Run(std::shared_ptr<State> state, Opener open)
{
    MixFormat format;
    OpenResult result{false, "stopped before the device opened"};
    bool stopped = false;
    {
        std::lock_guard lock(state->mutex);
        stopped = state->stop;
    }
    if (!stopped)
    {
        result.error.clear();
        result.ok = open(format, result.error);
    }
    {
        std::lock_guard lock(state->mutex);
        state->open = result;
    }
    state->changed.notify_all();
    if (!result.ok)
        return;
    std::unique_lock lock(state->mutex);
    for (;;)
    {
        state->changed.wait(lock, [&] { return state->stop || !state->queue.empty(); });
        if (state->stop)
            return;
        auto [name, path] = std::move(state->queue.front());
        state->queue.pop_front();
        state->decoding = true;
        lock.unlock();
        Decoded clip{name, path, nullptr, 0};
        clip.samples = DecodeWav(path, format, clip.bytes);
        lock.lock();
        state->decoding = false;
        state->done.push_back(std::move(clip));
        state->changed.notify_all();
    }
}

std::optional<SdlAudioLoader::OpenResult> SdlAudioLoader::PollOpen() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->open;
}

SdlAudioLoader::OpenResult SdlAudioLoader::WaitOpen() const
{
    std::unique_lock lock(m_state->mutex);
    m_state->changed.wait(lock, [&] { return m_state->open.has_value(); });
    return *m_state->open;
}

void SdlAudioLoader::Request(const std::string& name, const std::string& path)
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->queue.emplace_back(name, path);
    }
    m_state->changed.notify_all();
}

std::vector<SdlAudioLoader::Decoded> SdlAudioLoader::TakeDecoded()
{
    std::lock_guard lock(m_state->mutex);
    return std::exchange(m_state->done, {});
}

void SdlAudioLoader::WaitIdle() const
{
    std::unique_lock lock(m_state->mutex);
    m_state->changed.wait(lock,
                          [&]
                          {
                              bool failed = m_state->open && !m_state->open->ok;
                              return failed || m_state->stop ||
                                     (m_state->open && m_state->queue.empty() && !m_state->decoding);
                          });
}

void SdlAudioLoader::Stop()
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->stop = true;
    }
    m_state->changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void SdlAudioLoader::Abandon()
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->stop = true;
    }
    m_state->changed.notify_all();
    if (m_thread.joinable())
        m_thread.detach();
}

} // namespace engine
