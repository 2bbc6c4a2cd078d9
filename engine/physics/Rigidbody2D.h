#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/TransformSync.h"
#include <vector>

class b2Body;

namespace engine
{

class Collider2D;
class PhysicsWorld;

/// A Box2D body that moves its scene object. Its colliders are the Collider2D components on its
/// own object and on children without a body of their own. The body is made when the component
/// first becomes active, at the transform's world pose; it leaves the simulation while the
/// component is disabled or its object inactive, and goes when the component is destroyed.
class Rigidbody2D : public Component
{
public:
    enum class BodyType
    {
        Dynamic,
        Kinematic,
        Static
    };
    enum class ForceMode
    {
        Force,  ///< a force in newtons, applied over the next step
        Impulse ///< an instant change of momentum
    };

    ~Rigidbody2D() override;

    // Content settings, read when the body is made; use the setters below at run time.
    BodyType bodyType = BodyType::Dynamic; ///< content: "Dynamic", "Kinematic" or "Static"
    float mass = 1.0f; ///< > 0: the body's mass; 0: the mass follows from the colliders' densities
    float gravityScale = 1.0f;
    float linearDrag = 0.0f;
    float angularDrag = 0.05f;
    bool fixedRotation = false;
    bool isBullet = false; ///< continuous collision against moving bodies too (fast balls, thin panes)
    Vec2 initialVelocity;  ///< velocity the body starts with

    /// World position of the body (of the transform before the body exists).
    Vec2 GetPosition() const;
    /// Moves body and transform to the world position at once (a teleport, not a sweep).
    void SetPosition(Vec2 world);
    /// World rotation in degrees, counter-clockwise (not wrapped).
    float GetRotation() const;
    /// Turns body and transform to the world rotation in degrees at once.
    void SetRotation(float degrees);
    /// Linear velocity in units per second (the start velocity before the body exists).
    Vec2 GetVelocity() const;
    /// Sets the linear velocity (ignored by static bodies).
    void SetVelocity(Vec2 v);
    /// Angular velocity in degrees per second.
    float GetAngularVelocity() const;
    /// Sets the angular velocity in degrees per second.
    void SetAngularVelocity(float degreesPerSecond);
    /// Pushes the body at its centre of mass and wakes it (dynamic bodies only).
    void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
    /// The body's mass in kg (0 for kinematic and static bodies).
    float GetMass() const;
    /// Overrides the mass (> 0) or returns to density-derived mass (0).
    void SetMass(float kg);
    /// Scales the world's gravity for this body (0: floats).
    void SetGravityScale(float scale);
    BodyType GetBodyType() const { return bodyType; }
    /// Switches between dynamic, kinematic and static at once, keeping pose and colliders.
    void SetBodyType(BodyType type);
    bool IsKinematic() const { return bodyType == BodyType::Kinematic; }
    /// Wakes a sleeping body so that it moves again under gravity and contacts.
    void WakeUp();
    /// Whether the body is simulated now (false while asleep or before it exists).
    bool IsAwake() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Engine-internal.
    b2Body* GetBody() const { return m_body; }
    /// The body, made now if it does not exist yet; nullptr without a physics world.
    b2Body* EnsureBody();
    /// Before a step: a transform moved by game code moves the body.
    void PullTransform();
    /// After a step: the body's pose goes into the transform.
    void PushTransform();
    void OnColliderAttached(Collider2D* c);
    void OnColliderDetached(Collider2D* c);
    /// The world is going away: its Box2D objects are gone already.
    void ForgetWorld();

private:
    void ApplyMass();
    void DestroyBody(bool reattachColliders);
    void AdoptColliders();
    void RememberPose();
    PhysicsWorld* m_world = nullptr;
    b2Body* m_body = nullptr;
    std::vector<Collider2D*> m_colliders;
    // The pose at the last sync, as the transform and as the body saw it: a difference on
    // either side means that side moved.
    SyncedPose m_synced;
    Vec2 m_bodyPosition;
    float m_bodyAngle = 0.0f; ///< radians
};

} // namespace engine
