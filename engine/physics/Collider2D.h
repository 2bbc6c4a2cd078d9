#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/TransformSync.h"
#include <cstdint>

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace engine
{

class PhysicsWorld;
class Rigidbody2D;

/// A shape in the physics world. It joins the Rigidbody2D on its own object or the nearest parent;
/// without one it makes a static body of its own at its transform. The transform's world scale
/// scales the shape. A trigger (sensor) reports overlaps through OnTriggerEnter and pushes nothing.
class Collider2D : public Component
{
public:
    Collider2D();
    ~Collider2D() override;

    // Content settings, read when the shape is made.
    bool isTrigger = false;
    float friction = 0.4f;
    float bounciness = 0.0f; ///< restitution, 0..1
    float density = 1.0f;    ///< kg per square unit; matters when the body's mass is 0 (from densities)
    Vec2 offset;             ///< shape centre in the object's local space

    /// Whether this collider is a trigger (a sensor that reports overlaps and pushes nothing).
    bool IsTrigger() const { return isTrigger; }
    /// The body this collider is part of, or nullptr for a plain static collider.
    Rigidbody2D* GetAttachedRigidbody() const { return m_rigidbody; }
    /// Whether the world point lies inside the shape; false while the collider is off.
    bool OverlapPoint(Vec2 world) const;

    void OnEnable() override;
    void OnDisable() override;

    // Engine-internal.
    b2Fixture* GetFixture() const { return m_fixture; }
    /// Creation order, for a deterministic choice among overlapping colliders.
    uint64_t GetSerial() const { return m_serial; }
    /// Leaves the current body and joins the right one again (a body appeared or went).
    void Reattach();
    /// Box2D destroyed the fixture with its body.
    void ForgetFixture();
    /// Before a step: a moved transform moves the collider's own static body.
    void PullTransform();
    /// The world is going away: its Box2D objects are gone already.
    void ForgetWorld();

protected:
    /// Adds this collider's shape to `body` with the settings in `def`: placed at `center` and
    /// turned by `angle` (radians) in the body's frame, sized by the transform's world `scale`.
    virtual b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, Vec2 center, float angle,
                                     Vec2 scale) = 0;

private:
    void Attach();
    void Detach();
    void DestroyOwnBody();
    PhysicsWorld* m_world = nullptr;
    b2Fixture* m_fixture = nullptr;
    b2Body* m_ownBody = nullptr;
    Rigidbody2D* m_rigidbody = nullptr;
    uint64_t m_serial;
    SyncedPose m_synced; ///< own body
};

} // namespace engine
