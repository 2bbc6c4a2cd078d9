#include "engine/core/Behaviour.h"
#include "engine/runtime/Engine.h"

namespace engine
{

void Behaviour::Invoke(const std::string& operation, float delay)
{
    Engine& e = Engine::Current();
    e.GetScheduler().ScheduleCall(this, operation, e.GetClock().Time() + (delay > 0.0f ? delay : 0.0f));
}

void Behaviour::StartRoutine(Routine routine)
{
    Engine& e = Engine::Current();
    e.GetScheduler().StartRoutine(this, std::move(routine), e.GetClock().Time());
}

void Behaviour::StopAllRoutines() { Engine::Current().GetScheduler().StopRoutines(GetHandle()); }

} // namespace engine
