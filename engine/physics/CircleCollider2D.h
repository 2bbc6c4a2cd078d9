#pragma once
#include "engine/physics/Collider2D.h"

namespace engine
{

/// A circle collider; the larger of the transform's world x and y scales scales the radius.
class CircleCollider2D : public Collider2D
{
public:
    float radius = 0.5f; ///< content setting, local units

    /// The radius in world units (scaled).
    float GetRadius() const;

protected:
    b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, Vec2 center, float angle, Vec2 scale) override;
};

} // namespace engine
