#pragma once
#include "engine/content/TemplateRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game
{

/// A split-ball spawner that scenes may attach: throws a clone of `extraBall` from a ball.
class SpawnBalls : public engine::Behaviour
{
public:
    engine::TemplateRef extraBall;                  ///< the ball to clone
    engine::Ref<engine::SceneObject> SpawnPosition; ///< a placement kept for the scene; unused

    /// Clones extraBall at MainBall's position, unrotated, and gives the clone's body `Velocity`.
    /// Returns the clone (none without a ball or template).
    engine::SceneObject* SpawnBall(engine::Ref<engine::SceneObject> MainBall, engine::Vec2 Velocity);
};

} // namespace game
