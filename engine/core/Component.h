#pragma once
#include "engine/core/Object.h"
#include <cstdint>
#include <string>
#include <type_traits>

namespace engine
{

class Scene;
class SceneObject;
class Transform;
struct Collision2D;
class Collider2D;

/// Anything attached to a scene object. The hooks of its life (OnCreate, OnEnable, OnStart,
/// OnDisable, OnDestroy) come from Lifecycle, in the order written there; every step then brings
/// OnFixedUpdate, OnContactBegin / OnTriggerEnter, OnUpdate, OnLateUpdate, and the pointer hooks
/// when they happen.
class Component : public Object
{
public:
    /// The per-frame hooks, as bits: a scene walks, for each, only the live components whose type
    /// overrides it (the others would do nothing).
    enum FrameHook : uint8_t
    {
        kFixedUpdateHook = 1,
        kUpdateHook = 2,
        kLateUpdateHook = 4,
        kAllFrameHooks = 7
    };

    ~Component() override = default;

    SceneObject* GetSceneObject() const { return m_owner; }
    Transform& GetTransform() const;
    /// The scene of its object: through it a component reaches the clock, the scheduler, physics,
    /// audio, input, the store, the device and the engine (Scene::GetClock() and the rest).
    Scene& GetScene() const;
    /// The registered type name (the content key).
    const std::string& GetTypeName() const { return m_typeName; }

    bool IsEnabled() const { return m_enabled; }
    /// Enables or disables this component; OnEnable/OnDisable follow when its object is active.
    void SetEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFixedUpdate() {}
    virtual void OnContactBegin(const Collision2D&) {}
    virtual void OnTriggerEnter(Collider2D&) {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // The scene's bookkeeping of where the component is listed (SceneObject, LiveComponents).
    /// Attaches the component to its object as the object's `order`-th component ever added.
    void SetOwner(SceneObject* owner, std::string typeName, uint32_t order);
    /// The serial the next component added anywhere will get; earlier ones have smaller serials.
    static uint64_t NextAddSerial() { return s_nextAddSerial; }
    uint64_t m_addSerial = 0;
    uint32_t m_order = 0;   ///< place among its object's components, in the order they were added
    bool m_live = false;    ///< in its scene's LiveComponents
    bool m_startPending = false; ///< in its scene's pending starts (live, not started yet)
    /// The per-frame hooks its type overrides (FrameHook bits; all unless known, see FrameHooksOf)
    /// and the scene's per-hook lists it is in.
    uint8_t m_frameHooks = kAllFrameHooks;
    uint8_t m_inHookLists = 0;

private:
    friend class Lifecycle;
    /// Where it is in its life (Lifecycle.h delivers the hooks and keeps this).
    struct LifeState
    {
        bool created = false;
        bool started = false;
        bool enableDelivered = false; ///< OnEnable was called and OnDisable not since
    } m_life;
    SceneObject* m_owner = nullptr;
    std::string m_typeName;
    bool m_enabled = true;
    static inline uint64_t s_nextAddSerial = 1;
};

namespace detail
{
// Whether T inherits the hook from Component untouched: &T::Hook then names Component's own empty
// one. An override anywhere in between, or one out of reach, counts as a hook.
template <class T> constexpr bool InheritsOnFixedUpdate()
{
    return requires { requires std::is_same_v<decltype(&T::OnFixedUpdate), void (Component::*)()>; };
}
template <class T> constexpr bool InheritsOnUpdate()
{
    return requires { requires std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>; };
}
template <class T> constexpr bool InheritsOnLateUpdate()
{
    return requires { requires std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>; };
}
} // namespace detail

/// The per-frame hooks that type T overrides (Component::FrameHook bits).
template <class T> constexpr uint8_t FrameHooksOf()
{
    return static_cast<uint8_t>((detail::InheritsOnFixedUpdate<T>() ? 0 : Component::kFixedUpdateHook) |
                                (detail::InheritsOnUpdate<T>() ? 0 : Component::kUpdateHook) |
                                (detail::InheritsOnLateUpdate<T>() ? 0 : Component::kLateUpdateHook));
}

} // namespace engine
