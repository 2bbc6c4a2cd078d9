/*
 * Builds the circle's fixture with the same scaling helper that the public radius getter uses, so
 * the two agree while the transform's scale stays as it was when the fixture was made.
 */
#include "engine/physics/CircleCollider2D.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsMath.h"
#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>

namespace engine
{

static float ScaledRadius(float radius, Vec2 scale)
{
    // Radius 0.5 at scale (-2, 1) gives 0.5 * max(2, 1) = 1; a zero scale still gives
    // b2_linearSlop.
    return std::max(radius * std::max(std::fabs(scale.x), std::fabs(scale.y)), b2_linearSlop);
}

float CircleCollider2D::GetRadius() const
{
    Vec3 s = GetTransform().GetLossyScale();
    return ScaledRadius(radius, {s.x, s.y});
}

b2Fixture* CircleCollider2D::CreateFixture(b2Body& body, b2FixtureDef& def, Vec2 center, float, Vec2 scale)
{
    b2CircleShape shape;
    shape.m_p = ToB2(center);
    shape.m_radius = ScaledRadius(radius, scale);
    def.shape = &shape;
    return body.CreateFixture(&def);
}

} // namespace engine
