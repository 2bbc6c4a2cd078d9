#pragma once
#include "engine/physics/Collider2D.h"

namespace engine
{

/// A box collider; the transform's world scale scales its size.
class BoxCollider2D : public Collider2D
{
public:
    Vec2 size{1.0f, 1.0f}; ///< content setting, local units

protected:
    b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, Vec2 center, float angle, Vec2 scale) override;
};

} // namespace engine
