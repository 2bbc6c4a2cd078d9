/*
 * Passes a behaviour's delayed calls and routines to its scene's scheduling, so each call needs a
 * scene; a negative or NaN delay becomes zero.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneScheduling.h"

namespace engine
{

void Behaviour::Invoke(const std::string& operation, float delay)
{
    GetScene().GetScheduling().CallAfter(this, operation, delay > 0.0f ? delay : 0.0f);
}

void Behaviour::StartRoutine(Routine routine) { GetScene().GetScheduling().StartRoutine(this, std::move(routine)); }

void Behaviour::StopAllRoutines() { GetScene().GetScheduling().StopRoutines(GetHandle()); }

} // namespace engine
