#pragma once
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

class Behaviour;

/// Scheduled calls by name and delayed routines, both on scaled game time.
class Scheduler
{
public:
    ~Scheduler();
    /// Calls `op` on `target` at game time `due`; kept while the target is deactivated,
    /// dropped once it is destroyed.
    void ScheduleCall(Behaviour* target, std::string op, double due);
    /// Destroys `object` at game time `due` (Scene::Destroy with a delay).
    void ScheduleDestroy(Handle object, double due);
    /// Switches `object` off at game time `due` (Scene::DeactivateAfter); dropped if it is
    /// destroyed first.
    void ScheduleDeactivate(Handle object, double due);
    /// Starts a routine of `owner`: runs it now up to its first wait.
    void StartRoutine(Behaviour* owner, Routine routine, double now);
    /// Stops every routine owned by the component.
    void StopRoutines(Handle owner);
    /// Runs every call and routine wait that has fallen due by `now`, in due-time order
    /// (ties in the order they were scheduled). Routines waiting for a frame resume too.
    void RunDue(double now);
    /// Forgets everything (scene load): calls and routines of the old scene's objects.
    void Clear();
    /// Forgets the calls and routines whose target or owner `keep` refuses (a scene load that
    /// keeps some objects).
    void ClearExcept(const std::function<bool(Handle)>& keep);
    size_t PendingCalls() const { return m_calls.size(); }
    size_t RunningRoutines() const { return m_routines.size(); }

private:
    enum class Action
    {
        Operation, ///< call `op` on the target behaviour
        Destroy,   ///< destroy the target object
        Deactivate ///< switch the target object off
    };
    struct Call
    {
        Handle target;
        std::string op;
        double due;
        unsigned long seq;
        Action action = Action::Operation;
    };
    struct Running
    {
        Handle owner;
        Routine::Handle handle;
        double due = 0.0;
        bool waitFrame = false;
        unsigned long pass = 0; ///< RunDue pass in which the wait began
        unsigned long seq = 0;
        bool executing = false;
        bool stopped = false;
    };
    /// Resumes the routine; false when it has ended (or was stopped) and must be freed.
    bool Resume(Running& r, double now);
    static bool OwnerCanRun(Handle owner);
    std::vector<Call> m_calls;
    std::vector<std::unique_ptr<Running>> m_routines;
    unsigned long m_seq = 0;
    unsigned long m_pass = 0;
    bool m_inPass = false;
};

} // namespace engine
