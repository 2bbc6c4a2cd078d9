#pragma once
#include "engine/core/Math.h"
#include <vector>

namespace engine
{

class Collider2D;
class PhysicsWorld;

/// Every enabled collider of `world` whose shape overlaps the circle at `center` with `radius`
/// (triggers included), each once, in creation order. Colliders of inactive objects are not in
/// the world and so never found.
std::vector<Collider2D*> OverlapCircleAll(PhysicsWorld& world, Vec2 center, float radius);

} // namespace engine
