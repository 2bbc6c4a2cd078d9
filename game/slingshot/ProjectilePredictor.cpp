/*
 * Places a row of dots along a parabola at start and, after a countdown, gives the object's own
 * rigid body the same launch velocity. The dots depend on the vector fields alone, so body and
 * dots agree only where the object's position and the world's gravity match them.
 */
#include "game/slingshot/ProjectilePredictor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Clock.h"
#include "engine/core/SceneHost.h"

namespace game
{

void ProjectilePredictor::OnCreate()
{
    rigidBody = GetSceneObject()->GetComponent<engine::Rigidbody2D>();
}

void ProjectilePredictor::OnStart()
{
    engine::Transform& own = GetTransform();
    for (int i = 0; i < NUM_DOTS_TO_SHOW; ++i)
    {
        engine::SceneObject* dot = GetScene().GetHost().Instantiate(
            trajectoryDotPrefab.name, own.GetPosition(), own.GetRotation());
        if (!dot)
            continue;
        // With the default fields dot 3 has t = 0.2, so x = 20 * 0.2 = 4 and y = 80 * 0.2 - 240 *
        // 0.04 / 2 = 11.2.
        engine::Vec2 p = CalculatePosition(static_cast<float>(i) * kDotTimeStep);
        dot->transform.SetPosition({p.x, p.y, 0.0f});
    }
}

void ProjectilePredictor::OnUpdate()
{
    timeUntilLaunch -= GetScene().GetClock().DeltaTime();
    // The countdown runs on below zero, so `launched` is what keeps the body from being thrown
    // again every frame.
    if (timeUntilLaunch <= 0.0f && !launched)
        Launch();
}

engine::Vec2 ProjectilePredictor::CalculatePosition(float elapsedTime) const
{
    return INITIAL_POSITION + LAUNCH_VELOCITY * elapsedTime + GRAVITY * (elapsedTime * elapsedTime / 2.0f);
}

void ProjectilePredictor::Launch()
{
    if (engine::Rigidbody2D* body = rigidBody.Get())
        body->SetVelocity(LAUNCH_VELOCITY);
    launched = true;
}

} // namespace game
