#pragma once
#include "engine/core/Math.h"

namespace game
{

/// A half-line: an origin and a unit direction (a zero direction stays zero).
struct Ray
{
    engine::Vec3 origin;
    engine::Vec3 direction;

    /// Stores `d` scaled to unit length; a zero vector is kept as zero.
    void SetDirection(engine::Vec3 d)
    {
        float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        direction = len > 0.0f ? engine::Vec3{d.x / len, d.y / len, d.z / len} : engine::Vec3{};
    }
    /// The point at `distance` along the ray: origin + distance * direction.
    engine::Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace game
