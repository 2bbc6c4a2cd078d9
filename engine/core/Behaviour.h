#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include <string>

namespace engine
{

/// A game script attached to a scene object. Adds scheduled calls by name and delayed routines.
class Behaviour : public Component
{
public:
    /// Calls this behaviour's registered operation `operation` (no argument) once, after `delay`
    /// seconds of scaled game time. It still runs if the object was deactivated meanwhile; it is
    /// dropped if the object was destroyed. A zero delay runs after this frame's per-frame steps.
    void Invoke(const std::string& operation, float delay);
    /// Starts a delayed routine owned by this behaviour; it runs at once up to its first wait.
    void StartRoutine(Routine routine);
    /// Stops every routine of this behaviour.
    void StopAllRoutines();
};

} // namespace engine
