/*
 * Turns delays into absolute due times by adding the clock's scaled game time at the moment of the
 * call, then hands the work to the scheduler. That clock stands still at time scale 0, so delays
 * do not run down during a pause.
 */
#include "engine/time/ClockedScheduling.h"
#include "engine/time/Clock.h"
#include "engine/time/Scheduler.h"

namespace engine
{

void ClockedScheduling::CallAfter(Behaviour* target, std::string op, float delay)
{
    m_scheduler.ScheduleCall(target, std::move(op), m_clock.Time() + delay);
}

void ClockedScheduling::StartRoutine(Behaviour* owner, Routine routine)
{
    m_scheduler.StartRoutine(owner, std::move(routine), m_clock.Time());
}

void ClockedScheduling::StopRoutines(Handle owner) { m_scheduler.StopRoutines(owner); }

void ClockedScheduling::DestroyAfter(Handle object, float delay)
{
    m_scheduler.ScheduleDestroy(object, m_clock.Time() + delay);
}

void ClockedScheduling::DeactivateAfter(Handle object, float delay)
{
    m_scheduler.ScheduleDeactivate(object, m_clock.Time() + delay);
}

} // namespace engine
