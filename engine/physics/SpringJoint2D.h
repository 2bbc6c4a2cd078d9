#pragma once
#include "engine/physics/Joint2D.h"

namespace engine
{

/// A spring between two bodies (a Box2D distance joint). Its stiffness is given as an oscillation
/// frequency and a damping ratio, so that it behaves the same whatever the bodies weigh; the
/// stiffness follows the masses before every step. A frequency of 0 makes a rigid rod.
class SpringJoint2D : public Joint2D
{
public:
    float distance = 1.0f;             ///< rest length
    bool autoConfigureDistance = true; ///< take the rest length from the anchors when first joined
    float frequency = 1.0f;            ///< Hz; 0: rigid
    float dampingRatio = 0.0f;         ///< 0 none, 1 critical
    float minLength = 0.0f;            ///< the spring never gets shorter
    float maxLength = 0.0f;            ///< the spring never gets longer; 0: no limit

    /// The current distance between the two anchors, or 0 while not joined.
    float GetCurrentLength() const;

    void BeforeStep() override;

protected:
    b2Joint* CreateJoint(b2World& world, b2Body& own, b2Body& other, Vec2 ownAnchor,
                         Vec2 otherAnchor) override;
    void OnConnectedBodyChanged() override { m_distanceConfigured = false; }

private:
    bool m_distanceConfigured = false;
};

} // namespace engine
