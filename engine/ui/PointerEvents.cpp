/*
 * Traces each phase of a press and then calls that phase's bindings, so the trace entry comes
 * before whatever they cause. It keeps no press state; pairing a down with an up or a cancel is up
 * to the caller.
 */
#include "engine/ui/PointerEvents.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"

namespace engine
{

void PointerEvents::PointerDown()
{
    Trace::Get().Event("pointer", {{"path", GetSceneObject()->GetPath()}, {"phase", "down"}});
    InvokeAll(onPointerDown);
}

void PointerEvents::PointerUp()
{
    Trace::Get().Event("pointer", {{"path", GetSceneObject()->GetPath()}, {"phase", "up"}});
    InvokeAll(onPointerUp);
}

void PointerEvents::PointerCancel()
{
    Trace::Get().Event("pointer", {{"path", GetSceneObject()->GetPath()}, {"phase", "cancel"}});
    InvokeAll(onPointerCancel);
}

} // namespace engine
