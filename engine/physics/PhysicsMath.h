#pragma once
#include "engine/core/Math.h"
#include <box2d/b2_math.h>

namespace engine
{

constexpr float kRadToDeg = 180.0f / 3.14159265358979f;

/// Engine vector to Box2D vector.
inline b2Vec2 ToB2(Vec2 v)
{
    return {v.x, v.y};
}
/// Box2D vector to engine vector.
inline Vec2 FromB2(b2Vec2 v)
{
    return {v.x, v.y};
}

} // namespace engine
