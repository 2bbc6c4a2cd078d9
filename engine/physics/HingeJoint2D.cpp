/*
 * Turns the hinge settings into a Box2D revolute joint and reads its angle back, converting
 * between degrees and radians.
 */
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsMath.h"
#include <box2d/box2d.h>

namespace engine
{

b2Joint* HingeJoint2D::CreateJoint(b2World& world, b2Body& own, b2Body& other, Vec2 ownAnchor,
                                   Vec2 otherAnchor)
{
    b2RevoluteJointDef d;
    // Box2D measures the joint angle as B relative to A, so this object's body has to be B.
    d.bodyA = &other;
    d.bodyB = &own;
    d.localAnchorA = ToB2(otherAnchor);
    d.localAnchorB = ToB2(ownAnchor);
    // Makes the present pose angle zero: with own at 50 degrees and other at 20, the reference is
    // 30.
    d.referenceAngle = own.GetAngle() - other.GetAngle();
    d.collideConnected = enableCollision;
    d.enableLimit = useLimits;
    d.lowerAngle = lowerAngle * kDegToRad;
    d.upperAngle = upperAngle * kDegToRad;
    d.enableMotor = useMotor;
    d.motorSpeed = motorSpeed * kDegToRad;
    d.maxMotorTorque = maxMotorTorque;
    return world.CreateJoint(&d);
}

float HingeJoint2D::GetJointAngle() const
{
    auto* j = static_cast<b2RevoluteJoint*>(GetJoint());
    return j ? j->GetJointAngle() * kRadToDeg : 0.0f;
}

} // namespace engine
