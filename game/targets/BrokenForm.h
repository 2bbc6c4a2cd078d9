#pragma once
#include <string>

namespace engine
{
class SceneObject;
} // namespace engine

namespace game
{

/// The broken form of a breakable object (its first child), or nullptr after one log line saying
/// that `who` found none on `object` and skips what needed it.
engine::SceneObject* BrokenFormOf(engine::SceneObject& object, const std::string& who);

/// Breaks an obstacle hit by a ball: activates its broken form, detaches the form keeping its place
/// in the world, then deactivates the obstacle. An obstacle without a broken form just vanishes
/// (one log line).
void BreakObstacle(engine::SceneObject& obstacle, const std::string& who);

} // namespace game
