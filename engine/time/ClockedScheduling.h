#pragma once
#include "engine/core/SceneScheduling.h"

namespace engine
{

class Clock;
class Scheduler;

/// The scheduler as a scene's objects see it: delays counted from the clock's game time now.
class ClockedScheduling final : public ISceneScheduling
{
public:
    ClockedScheduling(Scheduler& scheduler, const Clock& clock) : m_scheduler(scheduler), m_clock(clock) {}
    void CallAfter(Behaviour* target, std::string op, float delay) override;
    void StartRoutine(Behaviour* owner, Routine routine) override;
    void StopRoutines(Handle owner) override;
    void DestroyAfter(Handle object, float delay) override;
    void DeactivateAfter(Handle object, float delay) override;

private:
    Scheduler& m_scheduler;
    const Clock& m_clock;
};

} // namespace engine
