/*
 * Keeps pending calls and suspended coroutines and runs those that have fallen due, one at a time,
 * earliest first. Calls and routines draw their sequence numbers from one counter, which breaks
 * ties and tells what was scheduled before a pass began. A routine runs inside Resume, which
 * records its next wait or reports its end; on false the caller has the coroutine frame freed. The
 * code run from here may schedule or stop further work, so a pass searches both lists afresh for
 * each item.
 */
#include "engine/time/Scheduler.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include <algorithm>

namespace engine
{

Scheduler::~Scheduler() { Clear(); }

void Scheduler::ScheduleCall(Behaviour* target, std::string op, double due)
{
    m_calls.push_back({target->GetHandle(), std::move(op), due, m_seq++});
}

void Scheduler::ScheduleDestroy(Handle object, double due)
{
    m_calls.push_back({object, {}, due, m_seq++, Action::Destroy});
}

void Scheduler::ScheduleDeactivate(Handle object, double due)
{
    m_calls.push_back({object, {}, due, m_seq++, Action::Deactivate});
}

bool Scheduler::OwnerCanRun(Handle owner)
{
    auto* c = static_cast<Component*>(ObjectTable::Get().Resolve(owner));
    return c && c->IsActiveAndEnabled();
}

void Scheduler::StartRoutine(Behaviour* owner, Routine routine, double now)
{
    auto r = std::make_unique<Running>();
    r->owner = owner->GetHandle();
    r->handle = routine.Release();
    r->seq = m_seq++;
    // The first stretch of the routine may start other routines and make m_routines reallocate;
    // the Running object sits on the heap, so this pointer does not move with the vector.
    Running* raw = r.get();
    m_routines.push_back(std::move(r));
    if (!Resume(*raw, now))
    {
        raw->handle.destroy();
        std::erase_if(m_routines, [raw](const std::unique_ptr<Running>& p) { return p.get() == raw; });
    }
}

bool Scheduler::Resume(Running& r, double now)
{
    r.executing = true;
    r.handle.resume();
    r.executing = false;
    // The routine stopped its own owner's routines while it ran. StopRoutines just marks an
    // executing routine, so freeing it is left to the caller of Resume.
    if (r.stopped)
        return false;
    if (r.handle.done())
    {
        // The stored exception is rethrown to read its message and goes no further than the log.
        if (r.handle.promise().error)
        {
            try
            {
                std::rethrow_exception(r.handle.promise().error);
            }
            catch (const std::exception& e)
            {
                Log::Line(std::string("routine ended by an error: ") + e.what());
            }
            catch (...)
            {
                Log::Line("routine ended by an error");
            }
        }
        return false;
    }
    r.waitFrame = r.handle.promise().waitFrame;
    r.due = now + static_cast<double>(r.handle.promise().waitSeconds);
    // A frame wait begun outside a pass (in a per-frame step) skips the pass of this same frame.
    r.pass = (r.waitFrame && !m_inPass) ? m_pass + 1 : m_pass;
    return true;
}

void Scheduler::StopRoutines(Handle owner)
{
    for (auto& r : m_routines)
        if (r->owner == owner)
            r->stopped = true;
    std::erase_if(m_routines, [](const std::unique_ptr<Running>& r) {
        // A coroutine must not be destroyed while it is running, so an executing one keeps its
        // mark until Resume returns.
        if (!r->stopped || r->executing)
            return false;
        r->handle.destroy();
        return true;
    });
}

void Scheduler::RunDue(double now)
{
    const unsigned long pass = ++m_pass;
    m_inPass = true;
    const unsigned long seqLimit = m_seq; // what this pass schedules runs in a later one
    // Absorbs rounding in the sums of time and delay: an item due at 1.0000000005 still runs when
    // `now` is 1.0.
    constexpr double kEpsilon = 1e-9;
    for (;;)
    {
        // The earliest due item, calls and routine waits alike; ties by scheduling order.
        int callIndex = -1;
        Running* routine = nullptr;
        double bestDue = 0.0;
        unsigned long bestSeq = 0;
        auto better = [&](double due, unsigned long seq) {
            return (callIndex < 0 && !routine) || due < bestDue || (due == bestDue && seq < bestSeq);
        };
        for (size_t i = 0; i < m_calls.size(); ++i)
        {
            const Call& c = m_calls[i];
            if (c.seq < seqLimit && c.due <= now + kEpsilon && better(c.due, c.seq))
                callIndex = static_cast<int>(i), routine = nullptr, bestDue = c.due, bestSeq = c.seq;
        }
        for (auto& r : m_routines)
        {
            // With m_pass at 7, a frame wait begun between passes stores 8, is skipped by pass 8
            // and resumes in pass 9. Any wait begun during pass 8 stores 8 too, so even a
            // zero-second wait cannot resume twice in one pass.
            if (r->stopped || r->executing || r->pass >= pass)
                continue;
            // Frame waits count as due at -1, which puts them ahead of items due at 0 or later.
            // Among themselves they run in the order the routines were started, since seq is not
            // renewed at each wait.
            double due = r->waitFrame ? -1.0 : r->due;
            if ((r->waitFrame || r->due <= now + kEpsilon) && better(due, r->seq))
                routine = r.get(), callIndex = -1, bestDue = due, bestSeq = r->seq;
        }
        if (callIndex >= 0)
        {
            // Copied out and erased before it runs, because the operation may schedule more calls
            // and move the vector's elements.
            Call call = m_calls[static_cast<size_t>(callIndex)];
            m_calls.erase(m_calls.begin() + callIndex);
            Object* target = ObjectTable::Get().Resolve(call.target);
            if (!target || target->IsDestroyPending())
                continue; // destroyed: the call is dropped
            if (call.action == Action::Destroy)
            {
                auto* o = static_cast<SceneObject*>(target);
                if (o->GetScene())
                    o->GetScene()->Destroy(o);
                continue;
            }
            if (call.action == Action::Deactivate)
            {
                static_cast<SceneObject*>(target)->SetActive(false);
                continue;
            }
            TypeRegistry::Call(*static_cast<Component*>(target), call.op, {});
            continue;
        }
        if (routine)
        {
            // A routine whose owner is gone or inactive when its wait ends is ended, not
            // postponed. The owner's state is tested just here, so being off for a while in the
            // middle of a wait does not stop it.
            if (!OwnerCanRun(routine->owner) || !Resume(*routine, now))
            {
                routine->stopped = true;
                // Called for its sweep, which frees the routines marked as stopped that are not
                // executing, this one included.
                StopRoutines(Handle{});
            }
            continue;
        }
        break;
    }
    m_inPass = false;
}

void Scheduler::ClearExcept(const std::function<bool(Handle)>& keep)
{
    std::erase_if(m_calls, [&](const Call& c) { return !keep(c.target); });
    std::erase_if(m_routines, [&](const std::unique_ptr<Running>& r) {
        if (keep(r->owner))
            return false;
        if (!r->executing)
            r->handle.destroy();
        return true;
    });
}

void Scheduler::Clear()
{
    m_calls.clear();
    for (auto& r : m_routines)
        if (!r->executing)
            r->handle.destroy();
    m_routines.clear();
}

} // namespace engine
