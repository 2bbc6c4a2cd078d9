/*
 * Clones the extra ball at another ball's position and sets its velocity, returning null when the
 * source ball is gone or no clone was made.
 */
#include "game/slingshot/SpawnBalls.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneHost.h"

namespace game
{

engine::SceneObject* SpawnBalls::SpawnBall(engine::Ref<engine::SceneObject> MainBall, engine::Vec2 Velocity)
{
    engine::SceneObject* from = MainBall.Get();
    if (!from)
        return nullptr;
    engine::SceneObject* clone =
        GetScene().GetHost().Instantiate(extraBall.name, from->transform.GetPosition(), 0.0f);
    if (!clone)
        return nullptr;
    // A clone without a body is logged but kept and returned, so a non-null result does not prove
    // that the ball moves.
    if (auto* body = clone->GetComponent<engine::Rigidbody2D>())
        body->SetVelocity(Velocity);
    else
        engine::Log::Line("spawned ball '" + extraBall.name + "' has no Rigidbody2D; it does not move");
    return clone;
}

} // namespace game
