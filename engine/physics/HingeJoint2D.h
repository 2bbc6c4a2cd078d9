#pragma once
#include "engine/physics/Joint2D.h"

namespace engine
{

/// A pin between two bodies (a Box2D revolute joint): this object's body turns about the anchor
/// relative to the connected body. Angles are degrees of this body relative to the connected one,
/// counted from their angle when the joint was made.
class HingeJoint2D : public Joint2D
{
public:
    HingeJoint2D() { autoConfigureConnectedAnchor = true; }

    bool useLimits = false;
    float lowerAngle = 0.0f;   ///< degrees
    float upperAngle = 359.0f; ///< degrees
    bool useMotor = false;
    float motorSpeed = 0.0f;         ///< degrees per second
    float maxMotorTorque = 10000.0f; ///< N·m

    /// The current joint angle in degrees, or 0 while not joined.
    float GetJointAngle() const;

protected:
    b2Joint* CreateJoint(b2World& world, b2Body& own, b2Body& other, Vec2 ownAnchor,
                         Vec2 otherAnchor) override;
};

} // namespace engine
