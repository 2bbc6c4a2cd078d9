/*
 * Opens the audio device and then decodes clips, either on a worker thread or on the caller's.
 * Requests enter a queue, Run takes them out one by one, and results gather in a list until
 * TakeDecoded collects them. One mutex and one condition variable serve both directions: the
 * worker waits for work or a stop, the callers for the open or for idleness.
 */
#include "engine/audio/SdlAudioLoader.h"
#include "engine/core/SdlThreadEnd.h"
#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

namespace engine
{

// Shared by the loader and its thread through a shared_ptr, so it outlives whichever ends first.
struct SdlAudioLoader::State
{
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    bool stop = false;
    std::optional<OpenResult> open;
    std::deque<std::pair<std::string, std::string>> queue; ///< name, path
    bool decoding = false;
    std::vector<Decoded> done;
    MixFormat format; ///< once the open succeeded
};

SdlAudioLoader::SdlAudioLoader(Opener open, bool ownThread, Decoder decode, OpenAt at)
    : m_state(std::make_shared<State>()), m_decode(std::move(decode))
{
    if (ownThread)
        m_thread = std::thread(Run, m_state, std::move(open), m_decode);
    else if (at == OpenAt::Construction)
        Open(*m_state, open);
    else
        m_open = std::move(open);
}

void SdlAudioLoader::OpenNow()
{
    if (m_thread.joinable() || PollOpen())
        return;
    if (!Open(*m_state, m_open))
        return;
    m_open = nullptr;
    // What was asked for before the open, decoded now, as the thread would after its open.
    std::deque<std::pair<std::string, std::string>> asked;
    {
        // Released before the loop below, because Request locks the same mutex itself.
        std::lock_guard lock(m_state->mutex);
        asked = std::exchange(m_state->queue, {});
    }
    for (auto& [name, path] : asked)
        Request(name, path);
}

SdlAudioLoader::~SdlAudioLoader()
{
    Stop();
}

bool SdlAudioLoader::Open(State& state, const Opener& open)
{
    MixFormat format;
    // Recorded as it stands when a stop came first, so that WaitOpen still gets an answer.
    OpenResult result{false, "stopped before the device opened"};
    bool stopped = false;
    {
        std::lock_guard lock(state.mutex);
        stopped = state.stop;
    }
    // The opener runs without the lock, so PollOpen and Request do not block during a slow open.
    if (!stopped)
    {
        result.error.clear();
        result.ok = open(format, result.error);
    }
    {
        std::lock_guard lock(state.mutex);
        state.open = result;
        state.format = format;
    }
    state.changed.notify_all();
    return result.ok;
}

void SdlAudioLoader::Run(std::shared_ptr<State> state, Opener open, Decoder decode)
{
    SdlThreadEnd end; // the loader's own thread
    if (!Open(*state, open))
        return;
    const MixFormat format = state->format;
    std::unique_lock lock(state->mutex);
    for (;;)
    {
        state->changed.wait(lock, [&] { return state->stop || !state->queue.empty(); });
        // Checked before the queue: a stop drops the clips still queued.
        if (state->stop)
            return;
        auto [name, path] = std::move(state->queue.front());
        state->queue.pop_front();
        // Set under the same lock as the pop; otherwise WaitIdle could see an empty queue and
        // return while this clip is still being decoded.
        state->decoding = true;
        lock.unlock();
        Decoded clip{name, path, nullptr, 0};
        clip.samples = decode(path, format, clip.bytes);
        lock.lock();
        state->decoding = false;
        // A clip that failed to decode is handed over too, with null samples, so the owner learns
        // of it.
        state->done.push_back(std::move(clip));
        state->changed.notify_all();
    }
}

std::optional<SdlAudioLoader::OpenResult> SdlAudioLoader::PollOpen() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->open;
}

SdlAudioLoader::OpenResult SdlAudioLoader::WaitOpen()
{
    OpenNow();
    std::unique_lock lock(m_state->mutex);
    m_state->changed.wait(lock, [&] { return m_state->open.has_value(); });
    return *m_state->open;
}

void SdlAudioLoader::Request(const std::string& name, const std::string& path)
{
    if (!m_thread.joinable())
    {
        // No thread of its own: the clip is decoded here, at once (or at the open, when that is
        // still to come).
        std::lock_guard lock(m_state->mutex);
        // A clip asked for before the open waits in the queue, and OpenNow passes it through here
        // again once the device is open. After a failed open or a stop the request is dropped.
        if (!m_state->open && !m_state->stop)
            m_state->queue.emplace_back(name, path);
        if (!m_state->open || !m_state->open->ok || m_state->stop)
            return;
        Decoded clip{name, path, nullptr, 0};
        clip.samples = m_decode(path, m_state->format, clip.bytes);
        m_state->done.push_back(std::move(clip));
        return;
    }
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
    if (!m_thread.joinable())
        return; // nothing is ever under way
    std::unique_lock lock(m_state->mutex);
    m_state->changed.wait(lock,
                          [&]
                          {
                              // A failed open ends the thread with requests perhaps still queued,
                              // so waiting for an empty queue would never end.
                              bool failed = m_state->open && !m_state->open->ok;
                              return failed || m_state->stop ||
                                     (m_state->open && m_state->queue.empty() && !m_state->decoding);
                          });
}

void SdlAudioLoader::Stop()
{
    {
        std::lock_guard lock(m_state->mutex);
        // Set under the mutex so that the worker cannot miss the wake-up between testing its
        // condition and going to sleep.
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
