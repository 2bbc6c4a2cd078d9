#pragma once
#include "engine/core/Coroutine.h"
#include <exception>

namespace engine
{

/// A delayed routine: a member function of a behaviour returning Routine, started with
/// Behaviour::StartRoutine. It runs until its first co_await, then the scheduler resumes it.
/// The scheduler owns the coroutine frame and destroys it when the routine ends or its
/// behaviour's object is deactivated or destroyed.
class Routine
{
public:
    struct promise_type
    {
        float waitSeconds = 0.0f; ///< set by the last awaited WaitSeconds
        bool waitFrame = false;   ///< set by the last awaited NextFrame
        Routine get_return_object()
        {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        std::exception_ptr error;
    };
    using Handle = co::coroutine_handle<promise_type>;

    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(o.m_handle) { o.m_handle = {}; }
    Routine(const Routine&) = delete;
    ~Routine()
    {
        if (m_handle)
            m_handle.destroy();
    }
    /// Hands the coroutine frame over to the scheduler.
    Handle Release()
    {
        Handle h = m_handle;
        m_handle = {};
        return h;
    }

private:
    Handle m_handle;
};

/// co_await WaitSeconds{s}: resume after s seconds of scaled game time.
struct WaitSeconds
{
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept
    {
        h.promise().waitSeconds = seconds;
        h.promise().waitFrame = false;
    }
    void await_resume() const noexcept {}
};

/// co_await NextFrame(): resume after the next frame's per-frame steps.
struct NextFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept
    {
        h.promise().waitSeconds = 0.0f;
        h.promise().waitFrame = true;
    }
    void await_resume() const noexcept {}
};

} // namespace engine
