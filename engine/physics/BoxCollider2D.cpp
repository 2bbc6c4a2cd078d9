#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsMath.h"
#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>

namespace engine
{

b2Fixture* BoxCollider2D::CreateFixture(b2Body& body, b2FixtureDef& def, Vec2 center, float angle, Vec2 scale)
{
    // A degenerate box would not make a valid polygon; keep it at least a slop wide.
    float hx = std::max(0.5f * std::fabs(size.x * scale.x), b2_linearSlop);
    float hy = std::max(0.5f * std::fabs(size.y * scale.y), b2_linearSlop);
    b2PolygonShape shape;
    shape.SetAsBox(hx, hy, ToB2(center), angle);
    def.shape = &shape;
    return body.CreateFixture(&def);
}

} // namespace engine
