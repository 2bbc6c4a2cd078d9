#pragma once
#include "engine/core/Object.h"
#include <cstdint>
#include <string>

namespace engine
{

class SceneObject;
class Transform;
struct Collision2D;
class Collider2D;

/// Anything attached to a scene object. The engine calls the hooks in the documented order of a
/// life: OnCreate, OnEnable, OnStart (once, before the first frame), then every step OnFixedUpdate,
/// OnContactBegin / OnTriggerEnter, OnUpdate, OnLateUpdate, pointer hooks when they happen,
/// OnDisable when switched off and OnDestroy last.
class Component : public Object
{
public:
    ~Component() override = default;

    SceneObject* GetSceneObject() const { return m_owner; }
    Transform& GetTransform() const;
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

    // Engine-internal life-cycle state.
    /// Attaches the component to its object as the object's `order`-th component ever added.
    void SetOwner(SceneObject* owner, std::string typeName, uint32_t order);
    /// The serial the next component added anywhere will get; earlier ones have smaller serials.
    static uint64_t NextAddSerial() { return s_nextAddSerial; }
    uint64_t m_addSerial = 0;
    uint32_t m_order = 0;   ///< place among its object's components, in the order they were added
    bool m_live = false;    ///< in its scene's LiveComponents
    bool m_startPending = false; ///< in its scene's pending starts (live, not started yet)
    bool m_created = false;
    bool m_started = false;
    bool m_enableDelivered = false; ///< OnEnable was called and OnDisable not since

private:
    SceneObject* m_owner = nullptr;
    std::string m_typeName;
    bool m_enabled = true;
    static inline uint64_t s_nextAddSerial = 1;
};

} // namespace engine
