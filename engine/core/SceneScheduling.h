#pragma once
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include <string>

namespace engine
{

class Behaviour;

/// What the objects of a scene ask of the scheduler, on scaled game time counted from now. The
/// object model needs only this; the scheduler behind it (engine/time) knows the clock.
class ISceneScheduling
{
public:
    virtual ~ISceneScheduling() = default;
    /// Calls the registered operation `op` of `target` after `delay` seconds (0: after this frame's
    /// per-frame steps); kept while the target is deactivated, dropped once it is destroyed.
    virtual void CallAfter(Behaviour* target, std::string op, float delay) = 0;
    /// Starts a routine of `owner`: runs it now up to its first wait.
    virtual void StartRoutine(Behaviour* owner, Routine routine) = 0;
    /// Stops every routine owned by the component.
    virtual void StopRoutines(Handle owner) = 0;
    /// Destroys the object after `delay` seconds.
    virtual void DestroyAfter(Handle object, float delay) = 0;
    /// Switches the object off after `delay` seconds; dropped if it is destroyed first.
    virtual void DeactivateAfter(Handle object, float delay) = 0;
};

} // namespace engine
