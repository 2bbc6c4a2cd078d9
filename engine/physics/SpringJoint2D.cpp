/*
 * Builds a Box2D distance joint that acts as a spring or, at frequency 0, as a rigid rod.
 * CreateJoint settles the rest length and limits, and BeforeStep recomputes stiffness and damping
 * from the current masses.
 */
#include "engine/physics/SpringJoint2D.h"
#include "engine/physics/PhysicsMath.h"
#include <box2d/box2d.h>
#include <cfloat>

namespace engine
{

b2Joint* SpringJoint2D::CreateJoint(b2World& world, b2Body& own, b2Body& other, Vec2 ownAnchor,
                                    Vec2 otherAnchor)
{
    b2DistanceJointDef d;
    d.bodyA = &own;
    d.bodyB = &other;
    d.localAnchorA = ToB2(ownAnchor);
    d.localAnchorB = ToB2(otherAnchor);
    d.collideConnected = enableCollision;
    if (autoConfigureDistance && !m_distanceConfigured)
    {
        // Once: re-enabling keeps the rest length that the spring first had.
        distance = b2Distance(own.GetWorldPoint(d.localAnchorA), other.GetWorldPoint(d.localAnchorB));
        // Stays set until the connected body changes, which makes the next join measure again.
        m_distanceConfigured = true;
    }
    d.length = distance;
    if (frequency > 0.0f)
    {
        d.minLength = minLength;
        d.maxLength = maxLength > 0.0f ? maxLength : FLT_MAX;
        b2LinearStiffness(d.stiffness, d.damping, frequency, dampingRatio, &own, &other);
    }
    else
    {
        // Equal limits hold the length fixed without any stiffness.
        d.minLength = distance;
        d.maxLength = distance;
    }
    return world.CreateJoint(&d);
}

void SpringJoint2D::BeforeStep()
{
    auto* j = static_cast<b2DistanceJoint*>(GetJoint());
    if (!j || frequency <= 0.0f)
        return;
    float stiffness, damping;
    // Two bodies of 2 kg have an effective mass of 1 kg, so 1 Hz gives a stiffness of about 39.5;
    // doubling both masses doubles it.
    b2LinearStiffness(stiffness, damping, frequency, dampingRatio, j->GetBodyA(), j->GetBodyB());
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
}

float SpringJoint2D::GetCurrentLength() const
{
    auto* j = static_cast<b2DistanceJoint*>(GetJoint());
    return j ? j->GetCurrentLength() : 0.0f;
}

} // namespace engine
