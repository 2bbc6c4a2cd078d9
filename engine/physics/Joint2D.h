#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"

class b2Body;
class b2Joint;
class b2World;

namespace engine
{

class PhysicsWorld;

/// A Box2D joint between the Rigidbody2D on this object and a connected body (or a fixed point
/// of the world). The joint is in the world while the component is active and enabled; disabling
/// takes it out, enabling puts it back, destroying the component frees the bodies. A connected
/// body that was set and has since been destroyed leaves the joint off until SetConnectedBody.
class Joint2D : public Component
{
public:
    ~Joint2D() override;

    // Content settings.
    Ref<Rigidbody2D> connectedBody;            ///< content: object path; none holds to the world
    Vec2 anchor;                               ///< on this object's body, local (scaled) units
    Vec2 connectedAnchor;                      ///< on the connected body, local; a world point without one
    bool autoConfigureConnectedAnchor = false; ///< compute connectedAnchor from anchor when the joint is made
    bool enableCollision = false;              ///< whether the two bodies still collide with each other

    /// Connects to another body (nullptr: to the world) and rebuilds the joint.
    void SetConnectedBody(Rigidbody2D* body);
    /// The connected body, or nullptr when the joint holds to the world (or the body is gone).
    Rigidbody2D* GetConnectedBody() const { return connectedBody.Get(); }
    /// Whether the joint is in the world now.
    bool IsJoined() const { return m_joint != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Engine-internal.
    b2Joint* GetJoint() const { return m_joint; }
    /// Box2D destroyed the joint with one of its bodies.
    void ForgetJoint() { m_joint = nullptr; }
    /// The world is going away: its Box2D objects are gone already.
    void ForgetWorld();
    /// Before each step: settings that follow the bodies (a spring's stiffness follows the masses).
    virtual void BeforeStep() {}
    /// Before each step: a joint whose two ends cannot move (kinematic or static on both sides)
    /// leaves the world, and comes back once an end can move. Box2D turns such a joint into NaN
    /// positions, and it has nothing to do anyway (a ball waiting kinematic in the sling).
    void KeepSolvable();

protected:
    /// Makes the Box2D joint between `own` and `other` at the local anchors of each body's frame.
    virtual b2Joint* CreateJoint(b2World& world, b2Body& own, b2Body& other, Vec2 ownAnchor,
                                 Vec2 otherAnchor) = 0;
    /// The connected body changed: settings derived from the old one are stale.
    virtual void OnConnectedBodyChanged() {}

private:
    void Build();
    bool EndsCanMove() const;
    void DestroyJoint();
    PhysicsWorld* m_world = nullptr;
    b2Joint* m_joint = nullptr;
};

} // namespace engine
