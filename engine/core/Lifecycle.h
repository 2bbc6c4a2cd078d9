#pragma once

namespace engine
{

class Component;

/// The one place a component's life is delivered from, and the state of it. A life runs:
///   OnCreate   once, the first time the component is live (enabled, its object active);
///   OnEnable   each time it becomes live (after OnCreate the first time);
///   OnStart    once, before its first frame hooks (the frame's start pass);
///   OnDisable  each time it stops being live, and before it is destroyed while live;
///   OnDestroy  last, if OnCreate ran.
/// The frame hooks (OnFixedUpdate, OnUpdate, OnLateUpdate) run only after OnStart. Callers
/// (the object, the scene, the frame loop) decide when; these calls keep the order and the once.
class Lifecycle
{
public:
    /// OnCreate unless it has run.
    static void Create(Component& c);
    /// OnEnable unless it was delivered and not taken back.
    static void Enable(Component& c);
    /// OnDisable if OnEnable was delivered.
    static void Disable(Component& c);
    /// OnStart unless it has run.
    static void Start(Component& c);
    /// OnDestroy if OnCreate ran (and not again).
    static void Destroy(Component& c);

    static bool IsCreated(const Component& c);
    static bool IsStarted(const Component& c);
    /// OnEnable delivered and OnDisable not since: the component takes part in the frame.
    static bool IsEnableDelivered(const Component& c);
};

} // namespace engine
